#pragma once

#include "RandomSource.h"
#include "SeedSource.h"

#include <memory>

// Seeds from SplitMix64 (or always 0), counting how often the generator was reseeded.
class CountingSeedSource final : public SeedSource {
public:
    explicit CountingSeedSource(std::uint64_t start, bool alwaysZero = false)
        : m_inner(start), m_alwaysZero(alwaysZero) {}
    std::uint32_t nextSeed() override
    {
        ++reseeds;
        const std::uint32_t seed = m_inner.nextSeed();
        return m_alwaysZero ? 0u : seed;
    }
    int reseeds = 0;

private:
    SplitMix64SeedSource m_inner;
    bool m_alwaysZero;
};

// A RandomSource with a counting seed source; the source stays reachable through seeds.
struct CountingRandom {
    explicit CountingRandom(std::uint64_t start, bool alwaysZero = false)
    {
        auto owned = std::make_unique<CountingSeedSource>(start, alwaysZero);
        seeds = owned.get();
        random = std::make_unique<RandomSource>(std::move(owned));
    }
    CountingSeedSource* seeds;
    std::unique_ptr<RandomSource> random;
};
