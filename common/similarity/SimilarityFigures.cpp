#include "SimilarityFigures.h"

#include "LshBands.h"
#include "MinHashSignature.h"
#include "ShingleSet.h"
#include "SpooledShingleSets.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <random>
#include <unordered_set>

namespace {

// Asked between pieces of the comparison; a report no one waits for any more ends early.
using StopCheck = std::function<bool()>;

bool Stopped(const StopCheck& stop)
{
    return stop && stop();
}

// The sets of a comparison without the shingles that all of them have: those add the same
// to every pair's shared and total counts, and dropping them makes every comparison
// shorter and the bands of the signatures tell the pairs apart better. Sets read from a
// temporary file are held in memory only up to a budget: the first ones, or those asked to
// be held; any other is read back when a comparison needs it, into one of two slots.
struct DistinctParts {
    std::vector<std::vector<quint64>> rest; // the own shingles of every text held
    std::vector<qsizetype> sizes;
    qsizetype common = 0;

    explicit DistinctParts(const std::vector<ShingleSet>& sets)
    {
        std::vector<quint64> everywhere = sets.front().hashes();
        for (const ShingleSet& set : sets) {
            if (everywhere.empty())
                break;
            intersect(everywhere, set.hashes());
        }
        common = qsizetype(everywhere.size());
        rest.reserve(sets.size());
        sizes.reserve(sets.size());
        for (const ShingleSet& set : sets) {
            rest.push_back(ownPart(set.hashes(), everywhere));
            sizes.push_back(set.size());
        }
        held.assign(sets.size(), 1);
    }

    DistinctParts(const SpooledShingleSets& sets, qint64 budgetBytes)
        : m_spool(&sets), m_budget(budgetBytes)
    {
        const qsizetype n = sets.size();
        sets.read(0, m_everywhere);
        std::vector<quint64> hashes;
        for (qsizetype i = 1; i < n && !m_everywhere.empty(); ++i) {
            sets.read(i, hashes);
            intersect(m_everywhere, hashes);
        }
        common = qsizetype(m_everywhere.size());
        for (qsizetype i = 0; i < n; ++i)
            sizes.push_back(sets.setSize(i));
        rest.resize(std::size_t(n));
        held.assign(std::size_t(n), 0);
        std::vector<qsizetype> first(static_cast<std::size_t>(n), 0);
        std::iota(first.begin(), first.end(), 0);
        hold(first);
    }

    // Holds the own shingles of ids in memory, as many of them as the budget allows,
    // instead of those held so far.
    void hold(const std::vector<qsizetype>& ids)
    {
        if (!m_spool)
            return;
        for (std::size_t i = 0; i < rest.size(); ++i) {
            std::vector<quint64>().swap(rest[i]);
            held[i] = 0;
        }
        qint64 bytes = 0;
        for (const qsizetype id : ids) {
            bytes += qint64(sizes[std::size_t(id)] - common) * qint64(sizeof(quint64));
            if (bytes > m_budget)
                break;
            readOwn(id, rest[std::size_t(id)]);
            held[std::size_t(id)] = 1;
        }
    }

    qsizetype size() const { return qsizetype(sizes.size()); }
    // The own shingles of text i; slot 0 or 1 for one not held, so that both texts of a
    // pair can be read back.
    const std::vector<quint64>& own(qsizetype i, int slot) const
    {
        if (held[std::size_t(i)])
            return rest[std::size_t(i)];
        if (m_slotId[slot] != i) {
            readOwn(i, m_slot[slot]);
            m_slotId[slot] = i;
        }
        return m_slot[slot];
    }
    Resemblance of(qsizetype i, qsizetype j) const
    {
        const qsizetype shared = common + ShingleSet::sharedCount(own(i, 0), own(j, 1));
        return {shared, sizes[size_t(i)] + sizes[size_t(j)] - shared};
    }

private:
    static void intersect(std::vector<quint64>& everywhere, const std::vector<quint64>& hashes)
    {
        std::vector<quint64> kept;
        std::set_intersection(everywhere.begin(), everywhere.end(), hashes.begin(), hashes.end(),
                              std::back_inserter(kept));
        everywhere.swap(kept);
    }
    static std::vector<quint64> ownPart(const std::vector<quint64>& hashes, const std::vector<quint64>& everywhere)
    {
        std::vector<quint64> own;
        own.reserve(hashes.size() - everywhere.size());
        std::set_difference(hashes.begin(), hashes.end(), everywhere.begin(), everywhere.end(),
                            std::back_inserter(own));
        return own;
    }
    void readOwn(qsizetype i, std::vector<quint64>& into) const
    {
        m_spool->read(i, m_raw);
        into = ownPart(m_raw, m_everywhere);
    }

    std::vector<char> held;
    const SpooledShingleSets* m_spool = nullptr;
    qint64 m_budget = 0;
    std::vector<quint64> m_everywhere;
    mutable std::vector<quint64> m_raw;
    mutable std::vector<quint64> m_slot[2];
    mutable qsizetype m_slotId[2] = {-1, -1};
};

// The most alike pair found so far; ties go to the earlier pair.
struct BestPair {
    qsizetype first = -1;
    qsizetype second = -1;
    Resemblance value;

    void offer(qsizetype i, qsizetype j, const Resemblance& r)
    {
        if (first < 0 || r.exceeds(value)
            || (!value.exceeds(r) && std::pair(i, j) < std::pair(first, second))) {
            first = i;
            second = j;
            value = r;
        }
    }
};

SimilarityFigures AllPairs(const DistinctParts& parts, const StopCheck& stop)
{
    BestPair best;
    double sum = 0;
    const qsizetype n = parts.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (Stopped(stop))
            return {};
        for (qsizetype j = i + 1; j < n; ++j) {
            const Resemblance r = parts.of(i, j);
            sum += r.percent();
            if (best.first < 0 || r.exceeds(best.value))
                best = {i, j, r};
        }
    }
    SimilarityFigures figures;
    figures.first = best.first;
    figures.second = best.second;
    figures.mostAlike = best.value;
    figures.averagePercent = sum / (double(n) * double(n - 1) / 2);
    return figures;
}

// The average over the pairs of a random subset of the texts, each pair also offered as
// the most alike. The subset is drawn from a fixed seed, so the figure repeats.
double SampledAverage(DistinctParts& parts, BestPair& best, const StopCheck& stop)
{
    const qsizetype n = parts.size();
    qsizetype m = 2;
    while (m * (m - 1) / 2 < SimilarityFigures::kSampledPairs && m < n)
        ++m;
    std::vector<qsizetype> ids(static_cast<size_t>(n));
    std::iota(ids.begin(), ids.end(), 0);
    std::mt19937_64 draw(20261214);
    for (qsizetype k = 0; k < m; ++k)
        std::swap(ids[size_t(k)], ids[size_t(k + qsizetype(draw() % quint64(n - k)))]);
    ids.resize(size_t(m));
    std::sort(ids.begin(), ids.end());
    parts.hold(ids);

    double sum = 0;
    for (qsizetype a = 0; a < m && !Stopped(stop); ++a) {
        for (qsizetype b = a + 1; b < m; ++b) {
            const Resemblance r = parts.of(ids[a], ids[b]);
            sum += r.percent();
            best.offer(ids[a], ids[b], r);
        }
    }
    return sum / (double(m) * double(m - 1) / 2);
}

// One round of banding: offers every pair that shares a band and was not compared yet.
// False, comparing nothing, when the round would compare more than the budget.
bool BandRound(const DistinctParts& parts, const std::vector<MinHashSignature>& signatures,
               const LshBands& bands, std::unordered_set<quint64>& compared, BestPair& best,
               const StopCheck& stop)
{
    const qsizetype n = parts.size();
    std::vector<std::vector<std::pair<quint64, qsizetype>>> keyed(size_t(bands.bands));
    qint64 pairs = 0;
    for (int band = 0; band < bands.bands; ++band) {
        auto& keys = keyed[size_t(band)];
        keys.reserve(size_t(n));
        for (qsizetype id = 0; id < n; ++id)
            keys.emplace_back(signatures[size_t(id)].bandKey(band, bands.rows), id);
        std::sort(keys.begin(), keys.end());
        for (size_t start = 0, end; start < keys.size(); start = end) {
            for (end = start + 1; end < keys.size() && keys[end].first == keys[start].first; ++end) {
            }
            pairs += qint64(end - start) * qint64(end - start - 1) / 2;
        }
        if (pairs > SimilarityFigures::kPairBudget)
            return false;
    }
    for (const auto& keys : keyed) {
        if (Stopped(stop))
            return false;
        for (size_t start = 0, end; start < keys.size(); start = end) {
            for (end = start + 1; end < keys.size() && keys[end].first == keys[start].first; ++end) {
            }
            for (size_t a = start; a < end; ++a) {
                for (size_t b = a + 1; b < end; ++b) {
                    const qsizetype i = keys[a].second, j = keys[b].second; // ids ascend in a run
                    if (compared.insert(quint64(i) * quint64(n) + quint64(j)).second)
                        best.offer(i, j, parts.of(i, j));
                }
            }
        }
    }
    return true;
}

// The bands work on the shingles that not every text has, so a round stops once a pair
// more alike there than the best one would have been missed at most once in 1,000 times.
SimilarityFigures Banded(DistinctParts& parts, const StopCheck& stop)
{
    BestPair best;
    SimilarityFigures figures;
    figures.averagePercent = SampledAverage(parts, best, stop);
    figures.averageEstimated = true;

    std::vector<MinHashSignature> signatures;
    signatures.reserve(size_t(parts.size()));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (Stopped(stop))
            return {};
        signatures.emplace_back(parts.own(i, 0));
    }
    std::unordered_set<quint64> compared;
    for (const int rows : {16, 8, 4, 2}) {
        const LshBands bands{rows, MinHashSignature::kLength / rows};
        if (!BandRound(parts, signatures, bands, compared, best, stop))
            break;
        const Resemblance own{best.value.shared - parts.common, best.value.total - parts.common};
        if (bands.missProbability(own.percent() / 100.0) <= kMaxMissProbability)
            break;
    }
    if (Stopped(stop))
        return {};
    figures.first = best.first;
    figures.second = best.second;
    figures.mostAlike = best.value;
    return figures;
}

} // namespace

SimilarityFigures SimilarityFigures::of(const std::vector<ShingleSet>& sets,
                                        const std::function<bool()>& stopRequested)
{
    DistinctParts parts(sets);
    return parts.size() <= kExactLimit ? AllPairs(parts, stopRequested) : Banded(parts, stopRequested);
}

SimilarityFigures SimilarityFigures::of(const SpooledShingleSets& sets, qint64 budgetBytes,
                                        const std::function<bool()>& stopRequested)
{
    DistinctParts parts(sets, budgetBytes);
    return parts.size() <= kExactLimit ? AllPairs(parts, stopRequested) : Banded(parts, stopRequested);
}

QStringList SimilarityFigures::numberedLines(const SpooledShingleSets& sets, qint64 budgetBytes)
{
    if (sets.size() < 2)
        return {};
    return of(sets, budgetBytes).numberedLines();
}

SimilarityFigures SimilarityFigures::of(const QStringList& texts,
                                        const std::function<bool()>& stopRequested)
{
    std::vector<ShingleSet> sets;
    sets.reserve(size_t(texts.size()));
    for (const QString& text : texts) {
        if (Stopped(stopRequested))
            return {};
        sets.emplace_back(text);
    }
    return of(sets, stopRequested);
}

QString SimilarityFigures::mostAlikeLine(const QString& firstName, const QString& secondName) const
{
    return QStringLiteral("Most alike: %1 and %2, %3").arg(firstName, secondName, mostAlike.text());
}

QString SimilarityFigures::averageLine() const
{
    return (averageEstimated ? QStringLiteral("Average: about ") : QStringLiteral("Average: "))
        + FormatPercent(averagePercent);
}

QStringList SimilarityFigures::numberedLines(const QStringList& texts)
{
    if (texts.size() < 2)
        return {};
    return of(texts).numberedLines();
}

QStringList SimilarityFigures::numberedLines() const
{
    return {mostAlikeLine(QString::number(first + 1), QString::number(second + 1)), averageLine()};
}

QString SimilarityFigures::statusWithMostAlike(const QString& status, const QStringList& texts,
                                               const std::function<bool()>& stopRequested)
{
    if (texts.size() < 2)
        return status;
    return of(texts, stopRequested).statusWithMostAlike(status);
}

QString SimilarityFigures::statusWithMostAlike(const QString& status, const SpooledShingleSets& sets,
                                               const std::function<bool()>& stopRequested)
{
    if (sets.size() < 2)
        return status;
    return of(sets, kHeldBytes, stopRequested).statusWithMostAlike(status);
}

QString SimilarityFigures::statusWithMostAlike(const QString& status) const
{
    if (first < 0)
        return status;
    // The status reads as a sentence of its own before the figure's.
    const bool closed = status.endsWith(u'.') || status.endsWith(u'!') || status.endsWith(u'?');
    return status + (closed ? QStringLiteral(" ") : QStringLiteral(". "))
        + mostAlikeLine(QString::number(first + 1), QString::number(second + 1)) + u'.';
}
