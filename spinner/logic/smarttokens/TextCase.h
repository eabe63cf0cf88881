#pragma once

#include <QString>

// Case mappings that keep every position in place: each character maps to exactly one
// character of the same length.

// Only A to Z become a to z.
QString LowerAsciiLetters(const QString& text);
// A to Z only, upwards: a to z become A to Z.
QString UpperAsciiLetters(const QString& text);
// Every letter to its simple (one-character) capital; a letter whose capital is longer or
// of another length, like «ß», stays as it is.
QString UpperSameLength(const QString& text);
// Letters and digits count as word characters around an occurrence; position i of text,
// read as a whole code point even where it is half of a surrogate pair.
bool IsWordCharacterAt(const QString& text, qsizetype i);
