#pragma once

#include <QtGlobal>

// A 64-bit finaliser that spreads every input bit over the whole result (SplitMix64's).
inline quint64 MixBits(quint64 x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    x ^= x >> 31;
    return x;
}

// A hash of a sequence of code points that is the same in every process and on every
// machine (qHash is seeded per process and may use the processor's AES unit), so runs with
// a seed repeat exactly.
class StableHash {
public:
    void add(char32_t c) { m_state = (m_state ^ c) * 0x100000001b3ull; }
    quint64 finish() const { return MixBits(m_state); }

private:
    quint64 m_state = 0xcbf29ce484222325ull; // FNV-1a
};
