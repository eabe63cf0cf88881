/*
 * Keeps a collection of texts and turns away a new one that resembles a kept one above the percent
 * limit. While fewer than kExactLimit are kept, tryKeep compares with them one by one; from then
 * on it compares only with those sharing a band key of the MinHash signature. An id is a text's
 * position in m_kept, and the buckets and m_seen refer to texts by it.
 */
#include "SimilarityGuard.h"

#include "Resemblance.h"

SimilarityGuard::SimilarityGuard(int percentLimit)
    : m_limit(percentLimit), m_bands(LshBands::forLimit(percentLimit))
{
}

void SimilarityGuard::clear()
{
    m_kept.clear();
    m_buckets.clear();
    m_seen.clear();
}

bool SimilarityGuard::tryKeep(QStringView text)
{
    if (!isActive())
        return true;
    ShingleSet set(text);
    const bool banded = size() >= kExactLimit;
    // Texts kept during the exact stage have no signatures yet, so the first banded call indexes
    // them all, once until clear empties the buckets.
    if (banded && m_buckets.empty()) {
        m_buckets.resize(m_bands.bands);
        for (qsizetype id = 0; id < size(); ++id)
            index(id, MinHashSignature(m_kept[id]));
    }
    if (!banded) {
        if (!admits(set, nullptr))
            return false;
        m_kept.push_back(std::move(set));
        return true;
    }
    const MinHashSignature signature(set);
    if (!admits(set, &signature))
        return false;
    m_kept.push_back(std::move(set));
    index(size() - 1, signature);
    return true;
}

bool SimilarityGuard::admits(const ShingleSet& set, const MinHashSignature* signature)
{
    if (!signature) {
        for (const ShingleSet& kept : m_kept)
            if (Resemblance::of(set, kept).isAbove(m_limit))
                return false;
        return true;
    }
    // A fresh number for each query makes old marks in m_seen stale without resetting them; a text
    // met in several bands is compared once.
    ++m_query;
    for (int band = 0; band < m_bands.bands; ++band) {
        const auto bucket = m_buckets[band].find(signature->bandKey(band, m_bands.rows));
        if (bucket == m_buckets[band].end())
            continue;
        for (const qsizetype id : bucket->second) {
            if (m_seen[id] == m_query)
                continue;
            m_seen[id] = m_query;
            if (Resemblance::of(set, m_kept[id]).isAbove(m_limit))
                return false;
        }
    }
    return true;
}

void SimilarityGuard::index(qsizetype id, const MinHashSignature& signature)
{
    for (int band = 0; band < m_bands.bands; ++band)
        m_buckets[band][signature.bandKey(band, m_bands.rows)].push_back(id);
    // Ids must arrive in ascending order, as this sets the length to id + 1. The current number is
    // harmless as a mark because the next query counts up first.
    m_seen.resize(size_t(id) + 1, m_query);
}
