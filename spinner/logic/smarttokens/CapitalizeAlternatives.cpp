#include "CapitalizeAlternatives.h"

#include "SplitText.h"

QString CapitalizeAlternatives(const QString& token)
{
    const QString bar = QStringLiteral("|");
    QStringList pieces = SplitText(bar, token.mid(1, token.size() - 2));
    for (QString& piece : pieces)
        if (!piece.isEmpty() && piece.front() >= u'a' && piece.front() <= u'z')
            piece[0] = QChar(piece.front().unicode() - u'a' + u'A');
    return QLatin1Char('{') + pieces.join(bar) + QLatin1Char('}');
}
