#include "SeedSource.h"

#include <QCoreApplication>

#include <chrono>

std::uint64_t SplitMix64SeedSource::startFromClock()
{
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    const auto pid = static_cast<std::uint64_t>(QCoreApplication::applicationPid());
    return ticks ^ (pid << 32) ^ pid;
}

std::uint64_t SplitMix64SeedSource::nextOutput()
{
    m_x += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = m_x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
