#pragma once

#include "SeedSource.h"

#include <cstdint>
#include <memory>

// The program's one pseudo-random generator. Every random choice of a program draws from
// the instance its main() creates and hands down.
class RandomSource {
public:
    // Seeds come from a SplitMix64 source started from the clock.
    RandomSource();
    explicit RandomSource(std::unique_ptr<SeedSource> seeds);

    void Reseed() { m_state = m_seeds->nextSeed(); }

    // A linear congruential step, then floor(state * n / 2^32): 0 .. n-1, and 0 for n = 0.
    std::uint32_t RandomBelow(std::uint32_t n)
    {
        m_state = m_state * 134775813u + 1u;
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(m_state) * n) >> 32);
    }

    std::uint32_t state() const { return m_state; }
    void setState(std::uint32_t state) { m_state = state; }

private:
    std::unique_ptr<SeedSource> m_seeds;
    std::uint32_t m_state = 0;
};
