#pragma once

#include "LshBands.h"
#include "MinHashSignature.h"
#include "ShingleSet.h"

#include <QString>

#include <unordered_map>
#include <vector>

// Keeps texts only while each is at most a given percentage alike to every text kept
// before it, so the kept texts satisfy the limit pairwise. Up to kExactLimit kept texts a
// new one is compared with all of them; beyond that only with those that share a band of
// their MinHash signatures (LshBands::forLimit), and every such candidate is then compared
// exactly: a pair computed above the limit is never kept, and a pair 5 points above it
// escapes with probability at most kMaxMissProbability.
class SimilarityGuard {
public:
    static constexpr int kNoLimit = 100;
    static constexpr qsizetype kExactLimit = 2000;

    explicit SimilarityGuard(int percentLimit = kNoLimit);

    // Whether any text is ever refused: not with a limit of 100.
    bool isActive() const { return m_limit < kNoLimit; }
    // Keeps text and returns true when it is at most the limit alike to every kept text;
    // otherwise returns false and keeps nothing.
    bool tryKeep(QStringView text);
    // Keeps text without comparing it, as one kept before the guard was set up.
    void keep(QStringView text);
    qsizetype size() const { return qsizetype(m_kept.size()); }

private:
    bool admits(const ShingleSet& set, const MinHashSignature* signature);
    void store(ShingleSet set, const MinHashSignature* signature);
    void indexKept();
    void index(qsizetype id, const MinHashSignature& signature);

    int m_limit;
    LshBands m_bands;
    std::vector<ShingleSet> m_kept;
    // Per band: the kept texts with each band key; filled once the exact limit is passed.
    std::vector<std::unordered_map<quint64, std::vector<qsizetype>>> m_buckets;
    std::vector<quint32> m_seen; // per kept text, the query that last compared it
    quint32 m_query = 0;
};
