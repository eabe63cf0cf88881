#pragma once

// How a MinHash signature is cut into bands for locality-sensitive hashing: two texts become
// a candidate pair when all rows of at least one band agree. A pair of resemblance s is
// missed with probability (1 - s^rows)^bands.
struct LshBands {
    int rows = 1;
    int bands = 1;

    // The fewest candidates for a guard of percentLimit: the most rows per band (at most 16)
    // for which a pair 5 points above the limit is missed at most once in 1,000 times
    // (kMaxMissProbability). With 128 signature positions a pair 5 points above the limit is
    // missed with probability: limit 1: 1 row, 128 bands, 3.6e-4; limit 30: 2 rows, 64
    // bands, 2.3e-4; limit 50: 3 rows, 42 bands, 4.8e-4; limit 60: 3 rows, 42 bands, 1.4e-6;
    // limit 70: 4 rows, 32 bands, 5.2e-6; limit 80: 7 rows, 18 bands, 9.5e-4; limit 90:
    // 12 rows, 10 bands, 4.2e-4; limit 95 and above: only pairs alike throughout, never.
    static LshBands forLimit(int percentLimit);

    // The chance that a pair of this resemblance (0 to 1) shares no band.
    double missProbability(double resemblance) const;
};

// The most a guard's banding may miss a pair 5 points above its limit.
inline constexpr double kMaxMissProbability = 0.001;
