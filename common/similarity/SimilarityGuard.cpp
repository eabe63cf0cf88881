#include "SimilarityGuard.h"

#include "Resemblance.h"

SimilarityGuard::SimilarityGuard(int percentLimit)
    : m_limit(percentLimit), m_bands(LshBands::forLimit(percentLimit))
{
}

bool SimilarityGuard::tryKeep(QStringView text)
{
    if (!isActive())
        return true;
    ShingleSet set(text);
    if (size() < kExactLimit) {
        if (!admits(set, nullptr))
            return false;
        store(std::move(set), nullptr);
        return true;
    }
    const MinHashSignature signature(set);
    indexKept();
    if (!admits(set, &signature))
        return false;
    store(std::move(set), &signature);
    return true;
}

void SimilarityGuard::keep(QStringView text)
{
    if (!isActive())
        return;
    ShingleSet set(text);
    if (size() < kExactLimit) {
        store(std::move(set), nullptr);
        return;
    }
    const MinHashSignature signature(set);
    indexKept();
    store(std::move(set), &signature);
}

void SimilarityGuard::store(ShingleSet set, const MinHashSignature* signature)
{
    m_kept.push_back(std::move(set));
    if (signature)
        index(size() - 1, *signature);
}

void SimilarityGuard::indexKept()
{
    // Once, when the exact limit is passed: from then on texts are found through bands.
    if (!m_buckets.empty())
        return;
    m_buckets.resize(size_t(m_bands.bands));
    for (qsizetype id = 0; id < size(); ++id)
        index(id, MinHashSignature(m_kept[size_t(id)]));
}

bool SimilarityGuard::admits(const ShingleSet& set, const MinHashSignature* signature)
{
    if (!signature) {
        for (const ShingleSet& kept : m_kept)
            if (Resemblance::of(set, kept).isAbove(m_limit))
                return false;
        return true;
    }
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
    m_seen.resize(size_t(id) + 1, m_query);
}
