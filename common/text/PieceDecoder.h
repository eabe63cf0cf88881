#pragma once

#include <QString>

// Decodes a text file's bytes handed in pieces one after the other, as DecodeAsCrLfLines
// decodes them whole: every line break (CR LF, a lone CR or a lone LF) comes out as CR LF,
// CR LF follows a last line that has none, and a character or a CR LF may be split between
// two pieces. The bytes are those of the text only: no byte-order mark and nothing from
// the text's NUL on. In UTF-8 the bytes must be valid; in UTF-16 a surrogate without its
// partner becomes U+FFFD and a last odd byte is dropped.
class PieceDecoder {
public:
    enum class Encoding { Utf8, Cp1252, Utf16LittleEndian, Utf16BigEndian };

    explicit PieceDecoder(Encoding encoding) : m_encoding(encoding) {}

    // Appends the characters the bytes complete to out.
    void decode(const char* data, qsizetype size, QString& out);
    // Appends what the last piece left open: a lone surrogate, the break after a last line.
    void finish(QString& out);

private:
    char16_t* put(char16_t c, char16_t* out);
    char16_t* putUnit(char16_t unit, char16_t* out);

    Encoding m_encoding;
    unsigned char m_carry[4] = {};
    int m_carried = 0;       // bytes of a character the last piece began
    char16_t m_high = 0;     // a high surrogate waiting for its partner (UTF-16)
    bool m_afterCr = false;  // a CR came last: an LF right after it is the same break
    bool m_atBreak = false;
    bool m_any = false;
};
