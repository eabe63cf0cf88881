#include "RandomSource.h"

RandomSource::RandomSource()
    : m_seeds(std::make_unique<SplitMix64SeedSource>(SplitMix64SeedSource::startFromClock()))
{
}

RandomSource::RandomSource(std::unique_ptr<SeedSource> seeds) : m_seeds(std::move(seeds)) {}
