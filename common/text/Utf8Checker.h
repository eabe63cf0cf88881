#pragma once

#include <QtGlobal>

// Whether bytes given in pieces, one after the other, are well-formed UTF-8 as a whole, as
// IsValidUtf8 of all of them says: a character may be split between two pieces.
class Utf8Checker {
public:
    void feed(const char* data, qsizetype size);
    // Once the last piece is fed.
    bool valid() const { return m_valid && m_carried == 0; }

private:
    char m_carry[4] = {};
    int m_carried = 0; // bytes of a character the last piece began
    int m_expected = 0; // that character's whole length
    bool m_valid = true;
};
