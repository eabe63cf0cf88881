#include "TextCase.h"

QString LowerAsciiLetters(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return out;
}

QString UpperAsciiLetters(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return out;
}

QString UpperSameLength(const QString& text)
{
    QString out = text;
    QChar* s = out.data();
    const qsizetype n = out.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < 0x80) {
            if (c >= u'a' && c <= u'z')
                s[i] = QChar(c - (u'a' - u'A'));
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1].unicode())) {
            const char32_t upper = QChar::toUpper(QChar::surrogateToUcs4(c, s[i + 1].unicode()));
            if (QChar::requiresSurrogates(upper)) {
                s[i] = QChar(QChar::highSurrogate(upper));
                s[i + 1] = QChar(QChar::lowSurrogate(upper));
            }
            ++i;
            continue;
        }
        const char32_t upper = QChar::toUpper(char32_t(c));
        if (!QChar::requiresSurrogates(upper))
            s[i] = QChar(char16_t(upper));
    }
    return out;
}

bool IsWordCharacterAt(const QString& text, qsizetype i)
{
    if (i < 0 || i >= text.size())
        return false;
    char32_t c = text.at(i).unicode();
    if (QChar::isLowSurrogate(c) && i > 0 && text.at(i - 1).isHighSurrogate())
        c = QChar::surrogateToUcs4(text.at(i - 1), text.at(i));
    else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
    return QChar::isLetterOrNumber(c);
}
