#pragma once

#include <QByteArray>
#include <QString>

// Bytes of a text file as characters: UTF-16 little or big endian when they start with its
// byte-order mark (as Notepad's "Unicode" files do; a last odd byte is dropped), UTF-8 when
// the bytes are valid UTF-8 (a leading byte-order mark skipped), otherwise Windows-1252,
// which every byte sequence is.
QString DecodeText(const QByteArray& bytes);

// True when bytes start with a UTF-16 byte-order mark, little or big endian.
bool HasUtf16ByteOrderMark(const QByteArray& bytes);

// True when bytes are well-formed UTF-8 (no overlongs, surrogates or code points above U+10FFFF).
bool IsValidUtf8(const char* data, qsizetype size);

QByteArray EncodeText(const QString& text);
