#include "SanitizeFileName.h"

QString SanitizeFileName(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\': case u'/': case u':': case u'*': case u'?':
        case u'"': case u'<': case u'>': case u'|':
            break;
        default:
            out.append(c);
        }
    }
    return out;
}
