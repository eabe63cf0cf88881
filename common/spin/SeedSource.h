#pragma once

#include <cstdint>

// Where RandomSource takes its state from at every reseed.
class SeedSource {
public:
    virtual ~SeedSource() = default;
    virtual std::uint32_t nextSeed() = 0;
};

// SplitMix64; each seed is the low 32 bits of its next output, so reseeds that follow each
// other within one clock tick still give independent states.
class SplitMix64SeedSource final : public SeedSource {
public:
    explicit SplitMix64SeedSource(std::uint64_t start) : m_x(start) {}
    // Started once per process from the high-resolution clock and the process id.
    static std::uint64_t startFromClock();

    std::uint64_t nextOutput();
    std::uint32_t nextSeed() override { return static_cast<std::uint32_t>(nextOutput()); }

private:
    std::uint64_t m_x;
};
