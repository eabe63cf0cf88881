#include "ExtractTaggedValue.h"

namespace {

char16_t foldAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c;
}

} // namespace

qsizetype FindTag(const QString& text, const QString& tag, qsizetype from)
{
    const qsizetype n = text.size();
    const qsizetype m = tag.size();
    if (m == 0 || m > n)
        return -1;
    const char16_t* t = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* p = reinterpret_cast<const char16_t*>(tag.constData());
    for (qsizetype i = qMax<qsizetype>(from, 0); i + m <= n; ++i) {
        qsizetype k = 0;
        while (k < m && foldAsciiLetter(t[i + k]) == foldAsciiLetter(p[k]))
            ++k;
        if (k == m)
            return i;
    }
    return -1;
}

QString ExtractTaggedValue(QString& workingText, const QString& openingTag,
                           const QString& closingTag, int offset)
{
    // Positions below are 1-based, as the routine has always counted them.
    const qsizetype p1 = FindTag(workingText, openingTag) + 1;
    if (p1 == 0)
        return QString();
    workingText = workingText.mid(qMax<qsizetype>(p1 + openingTag.size() + offset - 1, 0));
    const qsizetype p2 = FindTag(workingText, closingTag) + 1;
    const QString value = p2 > 1 ? workingText.left(p2 - 1) : QString();
    const qsizetype start = qMax<qsizetype>(p2 + offset, 1);
    workingText = workingText.mid(start - 1);
    return value;
}
