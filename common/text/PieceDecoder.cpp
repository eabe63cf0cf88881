#include "PieceDecoder.h"

#include "TextCodec.h"

namespace {

// The length of the UTF-8 character that starts with byte c (valid text).
int utf8Length(unsigned char c)
{
    if (c < 0x80)
        return 1;
    if ((c & 0xE0) == 0xC0)
        return 2;
    if ((c & 0xF0) == 0xE0)
        return 3;
    return 4;
}

} // namespace

char16_t* PieceDecoder::put(char16_t c, char16_t* out)
{
    if (c == u'\n' && m_afterCr) {
        m_afterCr = false;
        return out;
    }
    m_any = true;
    if (c == u'\r' || c == u'\n') {
        *out++ = u'\r';
        *out++ = u'\n';
        m_afterCr = c == u'\r';
        m_atBreak = true;
        return out;
    }
    *out++ = c;
    m_afterCr = false;
    m_atBreak = false;
    return out;
}

char16_t* PieceDecoder::putUnit(char16_t unit, char16_t* out)
{
    if (m_high) {
        const char16_t high = m_high;
        m_high = 0;
        if (QChar::isLowSurrogate(unit)) {
            out = put(high, out);
            return put(unit, out);
        }
        out = put(u'\xFFFD', out);
    }
    if (QChar::isHighSurrogate(unit)) {
        m_high = unit;
        return out;
    }
    return put(QChar::isLowSurrogate(unit) ? u'\xFFFD' : unit, out);
}

void PieceDecoder::decode(const char* data, qsizetype size, QString& out)
{
    const qsizetype from = out.size();
    // Every byte gives at most two units (a lone break), a carried character four.
    out.resize(from + 2 * size + 8);
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data()) + from;
    char16_t* o = begin;
    const auto* s = reinterpret_cast<const unsigned char*>(data);
    qsizetype i = 0;
    switch (m_encoding) {
    case Encoding::Cp1252:
        for (; i < size; ++i)
            o = put(Cp1252Char(s[i]), o);
        break;
    case Encoding::Utf16LittleEndian:
    case Encoding::Utf16BigEndian: {
        const bool big = m_encoding == Encoding::Utf16BigEndian;
        for (; i < size; ++i) {
            m_carry[m_carried++] = s[i];
            if (m_carried < 2)
                continue;
            m_carried = 0;
            const char16_t unit = big ? char16_t(m_carry[0] << 8 | m_carry[1])
                                      : char16_t(m_carry[1] << 8 | m_carry[0]);
            o = putUnit(unit, o);
        }
        break;
    }
    case Encoding::Utf8:
        while (i < size) {
            const unsigned char c = m_carried ? m_carry[0] : s[i];
            if (!m_carried && c < 0x80) {
                o = put(c, o);
                ++i;
                continue;
            }
            const int length = utf8Length(c);
            while (m_carried < length && i < size)
                m_carry[m_carried++] = s[i++];
            if (m_carried < length)
                break; // the rest comes with the next piece
            m_carried = 0;
            const unsigned char* b = m_carry;
            if (length == 2) {
                o = put(char16_t((b[0] & 0x1F) << 6 | (b[1] & 0x3F)), o);
            } else if (length == 3) {
                o = put(char16_t((b[0] & 0x0F) << 12 | (b[1] & 0x3F) << 6 | (b[2] & 0x3F)), o);
            } else {
                const char32_t cp = char32_t(b[0] & 0x07) << 18 | char32_t(b[1] & 0x3F) << 12
                    | char32_t(b[2] & 0x3F) << 6 | char32_t(b[3] & 0x3F);
                o = put(QChar::highSurrogate(cp), o);
                o = put(QChar::lowSurrogate(cp), o);
            }
        }
        break;
    }
    out.truncate(from + (o - begin));
}

void PieceDecoder::finish(QString& out)
{
    char16_t buffer[4];
    char16_t* o = buffer;
    if (m_high) {
        m_high = 0;
        o = put(u'\xFFFD', o);
    }
    m_carried = 0; // a last odd byte of UTF-16
    if (m_any && !m_atBreak) {
        o = put(u'\r', o);
        m_afterCr = false;
    }
    out.append(reinterpret_cast<const QChar*>(buffer), o - buffer);
}
