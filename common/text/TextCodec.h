#pragma once

#include <QByteArray>
#include <QString>

// Bytes of a text file as characters: UTF-16 little or big endian when they start with its
// byte-order mark (as Notepad's "Unicode" files do; a last odd byte is dropped), UTF-8 when
// the bytes are valid UTF-8 (a leading byte-order mark skipped), otherwise Windows-1252,
// which every byte sequence is.
QString DecodeText(const QByteArray& bytes);

// Bytes without a UTF-16 byte-order mark, up to their first NUL, decoded as DecodeText does,
// with every line break (CR LF, a lone CR or a lone LF) written as CR LF and CR LF after a
// last line that has none. One look to choose the encoding, one pass to write and a single
// allocation: an article of a hundred megabytes is not copied twice.
QString DecodeLinesUpToNul(const char* data, qsizetype size);

// True when bytes start with a UTF-16 byte-order mark, little or big endian.
bool HasUtf16ByteOrderMark(const QByteArray& bytes);

// How DecodeText reads bytes without a UTF-16 byte-order mark: UTF-8 when they are valid
// UTF-8, otherwise Windows-1252, which every byte sequence is.
enum class TextEncoding { Utf8, Cp1252 };
TextEncoding DetectTextEncoding(const char* data, qsizetype size);

// The length of a UTF-8 byte-order mark at the start of data, 0 when there is none.
qsizetype Utf8MarkLength(const char* data, qsizetype size);

// The character of one Windows-1252 byte.
char16_t Cp1252Char(unsigned char byte);

// Windows-1252 bytes as UTF-8, written to out, which has room for three bytes a byte;
// returns the count written.
qsizetype Cp1252ToUtf8(const char* data, qsizetype size, char* out);

// True when bytes are well-formed UTF-8 (no overlongs, surrogates or code points above U+10FFFF).
bool IsValidUtf8(const char* data, qsizetype size);
// How many bytes from the start are well-formed UTF-8 (size when all are); a character cut
// off at the end counts as a fault.
qsizetype ValidUtf8Length(const char* data, qsizetype size);

QByteArray EncodeText(const QString& text);
