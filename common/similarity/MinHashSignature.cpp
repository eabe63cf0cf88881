#include "MinHashSignature.h"

#include "ShingleSet.h"
#include "StableHash.h"

#include <algorithm>

namespace {

// Multiply-add-shift hash functions: a shingle hash x maps to the high half of a * x + b.
struct HashFamily {
    std::array<quint64, MinHashSignature::kLength> a;
    std::array<quint64, MinHashSignature::kLength> b;

    HashFamily()
    {
        for (int k = 0; k < MinHashSignature::kLength; ++k) {
            a[k] = MixBits(0x5bd1e995ull * (2 * k + 1)) | 1;
            b[k] = MixBits(0x1b873593ull * (2 * k + 2));
        }
    }
};

const HashFamily& Family()
{
    static const HashFamily family;
    return family;
}

} // namespace

MinHashSignature::MinHashSignature(const ShingleSet& set) : MinHashSignature(set.hashes()) {}

MinHashSignature::MinHashSignature(const std::vector<quint64>& hashes)
{
    const HashFamily& family = Family();
    m_values.fill(0xffffffffu);
    for (const quint64 x : hashes)
        for (int k = 0; k < kLength; ++k)
            m_values[k] = std::min(m_values[k], quint32((family.a[k] * x + family.b[k]) >> 32));
}

quint64 MinHashSignature::bandKey(int band, int rows) const
{
    quint64 h = 0x2545f4914f6cdd1dull + quint64(band);
    for (int k = band * rows; k < band * rows + rows; ++k)
        h = MixBits(h ^ m_values[k]);
    return h;
}
