#include "LshBands.h"

#include "MinHashSignature.h"

#include <algorithm>
#include <cmath>

LshBands LshBands::forLimit(int percentLimit)
{
    const double target = std::min(100, percentLimit + 5) / 100.0;
    for (int rows = 16; rows > 1; --rows) {
        const LshBands candidate{rows, MinHashSignature::kLength / rows};
        if (candidate.missProbability(target) <= kMaxMissProbability)
            return candidate;
    }
    return {1, MinHashSignature::kLength};
}

double LshBands::missProbability(double resemblance) const
{
    return std::pow(1.0 - std::pow(resemblance, rows), bands);
}
