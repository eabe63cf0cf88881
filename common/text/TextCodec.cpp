#include "TextCodec.h"

#include "LargePages.h"

#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// 0x80..0x9F of Windows-1252; the five unassigned bytes keep their C1 code point.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t cp1252Char(unsigned char b)
{
    return (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : char16_t(b);
}

QString decodeCp1252(const char* data, qsizetype size)
{
    QString out(size, Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < size; ++i)
        o[i] = cp1252Char(static_cast<unsigned char>(data[i]));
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
        o[i] = bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
    }
    // A surrogate without its partner is no character; it would not survive a save as UTF-8.
    for (qsizetype i = 0; i < units; ++i) {
        if (QChar::isHighSurrogate(o[i]) && i + 1 < units && QChar::isLowSurrogate(o[i + 1]))
            ++i;
        else if (QChar::isSurrogate(o[i]))
            o[i] = 0xFFFD;
    }
    return out;
}

// Eight bytes at a time: plain ASCII, and whether a NUL, CR or LF is among them.
constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighs = 0x8080808080808080u;

bool hasZeroByte(std::uint64_t word)
{
    return ((word - kOnes) & ~word & kHighs) != 0;
}

#ifndef __SSE2__
bool hasByte(std::uint64_t word, unsigned char byte)
{
    return hasZeroByte(word ^ (kOnes * byte));
}
#endif

// How far data runs before its first NUL byte (all of it when stopAtNul is false or there
// is none), and whether that much is well-formed UTF-8 (no overlongs, surrogates or code
// points above U+10FFFF).
std::pair<qsizetype, bool> validUtf8Prefix(const char* data, qsizetype size, bool stopAtNul)
{
    const auto* s = reinterpret_cast<const unsigned char*>(data);
    qsizetype i = 0;
    while (i < size) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            if (c == 0 && stopAtNul)
                return {i, true};
            ++i;
            // Plain ASCII eight bytes at a time: most text is.
            std::uint64_t word;
            while (i + 8 <= size && (std::memcpy(&word, s + i, 8), (word & kHighs) == 0)
                   && !(stopAtNul && hasZeroByte(word)))
                i += 8;
            continue;
        }
        int extra;
        unsigned min;
        unsigned cp;
        if ((c & 0xE0) == 0xC0) { extra = 1; min = 0x80; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { extra = 2; min = 0x800; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { extra = 3; min = 0x10000; cp = c & 0x07; }
        else return {i, false};
        if (size - i <= extra)
            return {i, false};
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = s[i + k];
            if ((cc & 0xC0) != 0x80)
                return {i, false};
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return {i, false};
        i += extra + 1;
    }
    return {size, true};
}

// Copies the blocks of plain ASCII without line breaks from s[i] on, widened, to out:
// most of a line is; returns where the first other block starts.
qsizetype copyPlainBlocks(const unsigned char* s, qsizetype i, qsizetype size, char16_t*& out)
{
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i zero = _mm_setzero_si128();
    while (i + 16 <= size) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf));
        if (_mm_movemask_epi8(_mm_or_si128(bytes, breaks)) != 0)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(bytes, zero));
        out += 16;
        i += 16;
    }
#else
    std::uint64_t word;
    while (i + 8 <= size && (std::memcpy(&word, s + i, 8), (word & kHighs) == 0)
           && !hasByte(word, '\r') && !hasByte(word, '\n')) {
        for (int k = 0; k < 8; ++k)
            out[k] = s[i + k];
        out += 8;
        i += 8;
    }
#endif
    return i;
}

// Writes the characters of bytes [from, size) to out with CR LF for every line break;
// decode(s, i, out) writes the character starting at byte i (not CR or LF) and returns the
// index after it. Returns the end of what was written.
template <typename Decode>
char16_t* writeCrLfLines(const unsigned char* s, qsizetype from, qsizetype size, char16_t* out,
                         Decode decode)
{
    char16_t* const begin = out;
    bool atBreak = false;
    qsizetype i = from;
    while (i < size) {
        const unsigned char c = s[i];
        if (c == '\r' || c == '\n') {
            *out++ = u'\r';
            *out++ = u'\n';
            i += (c == '\r' && i + 1 < size && s[i + 1] == '\n') ? 2 : 1;
            atBreak = true;
        } else if (c < 0x80) {
            *out++ = c;
            ++i;
            atBreak = false;
            i = copyPlainBlocks(s, i, size, out);
        } else {
            i = decode(s, i, out);
            atBreak = false;
        }
    }
    if (out != begin && !atBreak) {
        *out++ = u'\r';
        *out++ = u'\n';
    }
    return out;
}

// The character of valid UTF-8 that starts at s[i], a byte of 0x80 or above.
qsizetype decodeUtf8Char(const unsigned char* s, qsizetype i, char16_t*& out)
{
    const unsigned char c = s[i];
    if ((c & 0xE0) == 0xC0) {
        *out++ = char16_t((c & 0x1F) << 6 | (s[i + 1] & 0x3F));
        return i + 2;
    }
    if ((c & 0xF0) == 0xE0) {
        *out++ = char16_t((c & 0x0F) << 12 | (s[i + 1] & 0x3F) << 6 | (s[i + 2] & 0x3F));
        return i + 3;
    }
    const char32_t cp = char32_t(c & 0x07) << 18 | char32_t(s[i + 1] & 0x3F) << 12
        | char32_t(s[i + 2] & 0x3F) << 6 | char32_t(s[i + 3] & 0x3F);
    *out++ = QChar::highSurrogate(cp);
    *out++ = QChar::lowSurrogate(cp);
    return i + 4;
}

} // namespace

QString DecodeLinesUpToNul(const char* data, qsizetype size)
{
    const auto* s = reinterpret_cast<const unsigned char*>(data);
    // One look over the bytes finds both the NUL and whether what comes before is UTF-8.
    const auto [checked, utf8] = validUtf8Prefix(data, size, true);
    if (utf8) {
        size = checked;
    } else if (const void* nul = std::memchr(data + checked, 0, size_t(size - checked))) {
        size = static_cast<const char*>(nul) - data;
    }
    qsizetype from = utf8 ? Utf8MarkLength(data, size) : 0;
    // DecodeText's UTF-8 decoder drops one more mark right after the first.
    if (from > 0)
        from += Utf8MarkLength(data + from, size - from);
    // Room for the longest outcome, every byte a lone break; the pages never written are
    // never taken from the system.
    QString out(2 * (size - from) + 2, Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
    PreferLargePages(begin, size_t(out.size()) * sizeof(char16_t));
    char16_t* end;
    if (utf8) {
        end = writeCrLfLines(s, from, size, begin, decodeUtf8Char);
    } else {
        end = writeCrLfLines(s, from, size, begin, [](const unsigned char* bytes, qsizetype i, char16_t*& o) {
            *o++ = cp1252Char(bytes[i]);
            return i + 1;
        });
    }
    out.truncate(end - begin);
    // The room never written goes back, address space included: the buffer only shrinks.
    out.squeeze();
    return out;
}

bool HasUtf16ByteOrderMark(const QByteArray& bytes)
{
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

bool IsValidUtf8(const char* data, qsizetype size)
{
    return validUtf8Prefix(data, size, false).second;
}

qsizetype ValidUtf8Length(const char* data, qsizetype size)
{
    return validUtf8Prefix(data, size, false).first;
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
    if (HasUtf16ByteOrderMark(bytes))
        return decodeUtf16(data + 2, size - 2, bytes.startsWith("\xFE\xFF"));
    if (DetectTextEncoding(data, size) == TextEncoding::Utf8) {
        const qsizetype mark = Utf8MarkLength(data, size);
        return QString::fromUtf8(data + mark, size - mark);
    }
    return decodeCp1252(data, size);
}

char16_t Cp1252Char(unsigned char byte)
{
    return cp1252Char(byte);
}

qsizetype Cp1252ToUtf8(const char* data, qsizetype size, char* out)
{
    char* o = out;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = cp1252Char(static_cast<unsigned char>(data[i]));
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
