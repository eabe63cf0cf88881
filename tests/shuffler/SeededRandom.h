#pragma once

#include "RandomSource.h"
#include "SeedSource.h"

#include <memory>

// A repeatable RandomSource that counts its reseeds.
class CountingSeeds final : public SeedSource {
public:
    explicit CountingSeeds(std::uint64_t start) : m_inner(start) {}
    std::uint32_t nextSeed() override
    {
        ++reseeds;
        return m_inner.nextSeed();
    }
    int reseeds = 0;

private:
    SplitMix64SeedSource m_inner;
};

struct SeededRandom {
    explicit SeededRandom(std::uint64_t start)
    {
        auto owned = std::make_unique<CountingSeeds>(start);
        seeds = owned.get();
        random = std::make_unique<RandomSource>(std::move(owned));
    }
    CountingSeeds* seeds;
    std::unique_ptr<RandomSource> random;
};
