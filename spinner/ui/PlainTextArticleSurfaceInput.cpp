// The surface's clipboard and its limit on the article's length.
#include "PlainTextArticleSurface.h"

#include "ClipboardService.h"

#include <algorithm>

void PlainTextArticleSurface::copy()
{
    if (selLength() > 0)
        m_clipboard.setText(QString(selectedText()).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

void PlainTextArticleSurface::cut()
{
    if (selLength() == 0)
        return;
    copy();
    replaceSelection(QString());
}

void PlainTextArticleSurface::paste()
{
    const QString text = fitToLimit(m_clipboard.text());
    if (!text.isEmpty())
        replaceSelection(text);
}

qsizetype PlainTextArticleSurface::roomForInput() const
{
    return std::max<qsizetype>(0, m_limit - (textLength() - selLength()));
}

QString PlainTextArticleSurface::fitToLimit(const QString& text) const
{
    // Keeps whole characters and whole line breaks while they fit.
    qsizetype room = roomForInput();
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar ch = text[i];
        const bool crlf = ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
        const qsizetype width =
            (ch == u'\r' || ch == u'\n' || ch == QChar::ParagraphSeparator) ? 2 : 1;
        if (width > room)
            break;
        room -= width;
        i += crlf ? 2 : 1;
    }
    return i == text.size() ? text : text.left(i);
}
