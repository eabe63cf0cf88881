#include "HexToColor.h"

namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// The byte in characters 2*index+1 and 2*index+2; 0 when either is missing or not hex.
quint32 pairAt(const QString& hex, qsizetype index)
{
    const qsizetype at = index * 2;
    if (at + 1 >= hex.size())
        return 0;
    const int high = hexDigit(hex[at]);
    const int low = hexDigit(hex[at + 1]);
    if (high < 0 || low < 0)
        return 0;
    return quint32(high * 16 + low);
}

} // namespace

quint32 HexToColor(const QString& hex)
{
    return pairAt(hex, 0) + pairAt(hex, 1) * 256 + pairAt(hex, 2) * 65536;
}
