/*
 * Converts between file bytes and text, and offers the detection steps on their own so that code
 * working on raw bytes makes the same choice as DecodeText. Windows-1252 is the last resort
 * because decoding it cannot fail. It has two ways out, to a QString and straight to UTF-8, which
 * share one table and so agree on each character.
 */
#include "TextCodec.h"

#include <cstdint>
#include <cstring>

namespace {

// 0x80..0x9F of Windows-1252; the five unassigned bytes keep their C1 code point.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Each byte gives exactly one character, so the length is known beforehand. Outside 0x80..0x9F the
// byte is its own code point: 0xE9 gives U+00E9, while 0x80 gives U+20AC from the table.
QString decodeCp1252(const char* data, qsizetype size)
{
    QString out(size, Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        o[i] = (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : char16_t(b);
    }
    return out;
}

QString decodeUtf16(const char* data, qsizetype size, bool bigEndian)
{
    const qsizetype units = size / 2;
    QString out(units, Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    const auto* s = reinterpret_cast<const unsigned char*>(data);
    for (qsizetype i = 0; i < units; ++i) {
        const unsigned char first = s[2 * i];
        const unsigned char second = s[2 * i + 1];
        // The bytes 41 00 give U+0041 in little endian and U+4100 in big endian.
        o[i] = bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
    }
    // A surrogate without its partner is no character; it would not survive a save as UTF-8.
    for (qsizetype i = 0; i < units; ++i) {
        // A proper pair is stepped over whole; otherwise its low half would be taken for a lone
        // surrogate on the next turn.
        if (QChar::isHighSurrogate(o[i]) && i + 1 < units && QChar::isLowSurrogate(o[i + 1]))
            ++i;
        else if (QChar::isSurrogate(o[i]))
            o[i] = 0xFFFD;
    }
    return out;
}

} // namespace

bool HasUtf16ByteOrderMark(const QByteArray& bytes)
{
    // Neither FF nor FE occurs in valid UTF-8, so this test cannot claim a UTF-8 text.
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

bool IsValidUtf8(const char* data, qsizetype size)
{
    const auto* s = reinterpret_cast<const unsigned char*>(data);
    qsizetype i = 0;
    while (i < size) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            // Plain ASCII eight bytes at a time: most text is.
            std::uint64_t word;
            // The mask holds the top bit of each of the eight bytes, so the machine's byte order
            // does not matter. memcpy is used because s + i may be unaligned.
            while (i + 8 <= size && (std::memcpy(&word, s + i, 8), (word & 0x8080808080808080u) == 0))
                i += 8;
            continue;
        }
        int extra;
        // The smallest code point that needs this length. C0 80 decodes to 0, below 0x80, and is
        // refused as overlong.
        unsigned min;
        unsigned cp;
        if ((c & 0xE0) == 0xC0) { extra = 1; min = 0x80; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { extra = 2; min = 0x800; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { extra = 3; min = 0x10000; cp = c & 0x07; }
        else return false;
        // The count left includes the lead byte: E2 82 at the very end leaves 2 where 3 are
        // needed, so a cut sequence is invalid and is not read past the end.
        if (size - i <= extra)
            return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = s[i + k];
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

TextEncoding DetectTextEncoding(const char* data, qsizetype size)
{
    return IsValidUtf8(data, size) ? TextEncoding::Utf8 : TextEncoding::Cp1252;
}

qsizetype Utf8MarkLength(const char* data, qsizetype size)
{
    return size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
}

QString DecodeText(const QByteArray& bytes)
{
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    // A mark found means at least two bytes, so size - 2 is never negative.
    if (HasUtf16ByteOrderMark(bytes))
        return decodeUtf16(data + 2, size - 2, bytes.startsWith("\xFE\xFF"));
    if (DetectTextEncoding(data, size) == TextEncoding::Utf8) {
        const qsizetype mark = Utf8MarkLength(data, size);
        return QString::fromUtf8(data + mark, size - mark);
    }
    return decodeCp1252(data, size);
}

// The caller provides room for 3 * size bytes at out. Returns the number written, with no
// terminating zero: E9 becomes C3 A9 and returns 2.
qsizetype Cp1252ToUtf8(const char* data, qsizetype size, char* out)
{
    char* o = out;
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        const char16_t c = (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : char16_t(b);
        if (c < 0x80) {
            *o++ = char(c);
        } else if (c < 0x800) {
            *o++ = char(0xC0 | (c >> 6));
            *o++ = char(0x80 | (c & 0x3F));
        } else {
            *o++ = char(0xE0 | (c >> 12));
            *o++ = char(0x80 | ((c >> 6) & 0x3F));
            *o++ = char(0x80 | (c & 0x3F));
        }
    }
    return o - out;
}

QByteArray EncodeText(const QString& text)
{
    return text.toUtf8();
}
