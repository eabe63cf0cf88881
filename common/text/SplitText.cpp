#include "SplitText.h"

void SplitText(const QString& delimiter, const QString& text, QStringList& pieces)
{
    pieces.clear();
    if (delimiter.isEmpty()) {
        pieces.append(text);
        return;
    }
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(delimiter, from, Qt::CaseSensitive);
        if (at < 0) {
            pieces.append(text.mid(from));
            return;
        }
        pieces.append(text.mid(from, at - from));
        from = at + delimiter.size();
    }
}

QStringList SplitText(const QString& delimiter, const QString& text)
{
    QStringList pieces;
    SplitText(delimiter, text, pieces);
    return pieces;
}
