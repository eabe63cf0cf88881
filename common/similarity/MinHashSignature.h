#pragma once

#include <QtGlobal>

#include <array>
#include <vector>

class ShingleSet;

// A MinHash signature of a shingle set: for each of kLength hash functions the least hash
// over the set. Two sets agree in one position with a probability equal to their
// resemblance, which is what banding (LshBands) builds on. The hash functions are fixed, so
// a signature is the same in every run.
class MinHashSignature {
public:
    static constexpr int kLength = 128;

    explicit MinHashSignature(const ShingleSet& set);
    // The signature of sorted shingle hashes.
    explicit MinHashSignature(const std::vector<quint64>& hashes);

    const std::array<quint32, kLength>& values() const { return m_values; }
    // A hash of positions band * rows to band * rows + rows - 1.
    quint64 bandKey(int band, int rows) const;

private:
    std::array<quint32, kLength> m_values;
};
