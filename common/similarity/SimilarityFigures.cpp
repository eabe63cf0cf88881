#include "SimilarityFigures.h"

#include "LshBands.h"
#include "MinHashSignature.h"
#include "ShingleSet.h"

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
// shorter and the bands of the signatures tell the pairs apart better.
struct DistinctParts {
    std::vector<std::vector<quint64>> rest;
    std::vector<qsizetype> sizes;
    qsizetype common = 0;

    explicit DistinctParts(const std::vector<ShingleSet>& sets)
    {
        std::vector<quint64> everywhere = sets.front().hashes();
        for (const ShingleSet& set : sets) {
            if (everywhere.empty())
                break;
            std::vector<quint64> kept;
            std::set_intersection(everywhere.begin(), everywhere.end(), set.hashes().begin(),
                                  set.hashes().end(), std::back_inserter(kept));
            everywhere.swap(kept);
        }
        common = qsizetype(everywhere.size());
        rest.reserve(sets.size());
        sizes.reserve(sets.size());
        for (const ShingleSet& set : sets) {
            std::vector<quint64> own;
            own.reserve(set.hashes().size() - everywhere.size());
            std::set_difference(set.hashes().begin(), set.hashes().end(), everywhere.begin(),
                                everywhere.end(), std::back_inserter(own));
            rest.push_back(std::move(own));
            sizes.push_back(set.size());
        }
    }

    qsizetype size() const { return qsizetype(rest.size()); }
    Resemblance of(qsizetype i, qsizetype j) const
    {
        const qsizetype shared = common + ShingleSet::sharedCount(rest[size_t(i)], rest[size_t(j)]);
        return {shared, sizes[size_t(i)] + sizes[size_t(j)] - shared};
    }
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
double SampledAverage(const DistinctParts& parts, BestPair& best, const StopCheck& stop)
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
SimilarityFigures Banded(const DistinctParts& parts, const StopCheck& stop)
{
    BestPair best;
    SimilarityFigures figures;
    figures.averagePercent = SampledAverage(parts, best, stop);
    figures.averageEstimated = true;

    std::vector<MinHashSignature> signatures;
    signatures.reserve(parts.rest.size());
    for (const std::vector<quint64>& own : parts.rest) {
        if (Stopped(stop))
            return {};
        signatures.emplace_back(own);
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
    const DistinctParts parts(sets);
    return parts.size() <= kExactLimit ? AllPairs(parts, stopRequested) : Banded(parts, stopRequested);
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
    const SimilarityFigures figures = of(texts);
    return {figures.mostAlikeLine(QString::number(figures.first + 1), QString::number(figures.second + 1)),
            figures.averageLine()};
}

QString SimilarityFigures::statusWithMostAlike(const QString& status, const QStringList& texts,
                                               const std::function<bool()>& stopRequested)
{
    if (texts.size() < 2)
        return status;
    const SimilarityFigures figures = of(texts, stopRequested);
    if (figures.first < 0)
        return status;
    // The status reads as a sentence of its own before the figure's.
    const bool closed = status.endsWith(u'.') || status.endsWith(u'!') || status.endsWith(u'?');
    return status + (closed ? QStringLiteral(" ") : QStringLiteral(". "))
        + figures.mostAlikeLine(QString::number(figures.first + 1), QString::number(figures.second + 1))
        + u'.';
}
