#pragma once

#include "Resemblance.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class ShingleSet;
class SpooledShingleSets;

// How alike a set of texts is: its most alike pair and the average over all pairs.
//
// Up to kExactLimit texts every pair is compared. Beyond that the most alike pair is looked
// for among the pairs that share a band of their MinHash signatures, taken over the shingles
// that not all texts have, with ever shorter bands (16, 8, 4, then 2 rows of 128 positions)
// until a pair more alike than the best one found would have been missed with probability
// at most 1 in 1,000 (see LshBands), or until a round would compare more than kPairBudget
// pairs; the figure printed is always the exact one of the pair named. The average is then taken over the pairs of a random subset of the texts
// (at least kSampledPairs pairs) and marked as estimated.
struct SimilarityFigures {
    static constexpr qsizetype kExactLimit = 2000;
    static constexpr qsizetype kSampledPairs = 100000;
    static constexpr qsizetype kPairBudget = 4000000;

    qsizetype first = -1; // index of the most alike pair's earlier text
    qsizetype second = -1;
    Resemblance mostAlike;
    double averagePercent = 100.0;
    bool averageEstimated = false;

    // Needs two texts at least. Ties go to the first pair in the texts' order. When
    // stopRequested says so the comparison ends early and no pair is named (first is -1).
    static SimilarityFigures of(const std::vector<ShingleSet>& sets,
                                const std::function<bool()>& stopRequested = {});
    static SimilarityFigures of(const QStringList& texts,
                                const std::function<bool()>& stopRequested = {});
    // The same figures, of sets kept in a temporary file: the comparison holds at most
    // budgetBytes of their shingles in memory and reads the others back as it needs them.
    static SimilarityFigures of(const SpooledShingleSets& sets, qint64 budgetBytes = kHeldBytes,
                                const std::function<bool()>& stopRequested = {});
    // How much of spooled sets a comparison holds in memory by default.
    static constexpr qint64 kHeldBytes = 64 << 20;

    // "Most alike: A and B, 42.1%", naming the texts as given.
    QString mostAlikeLine(const QString& firstName, const QString& secondName) const;
    // "Average: 12.5%", or "Average: about 12.5%" when estimated.
    QString averageLine() const;

    // For texts numbered from 1, as the files of a run are: the most alike line and the
    // average line; nothing with fewer than two texts.
    static QStringList numberedLines(const QStringList& texts);
    static QStringList numberedLines(const SpooledShingleSets& sets, qint64 budgetBytes = kHeldBytes);
    // The two lines of these figures, texts numbered from 1.
    QStringList numberedLines() const;
    // A window's status text followed by "Most alike: N and M, X%." over texts numbered
    // from 1; the status alone with fewer than two texts or when stopped before the end.
    static QString statusWithMostAlike(const QString& status, const QStringList& texts,
                                       const std::function<bool()>& stopRequested = {});
    static QString statusWithMostAlike(const QString& status, const SpooledShingleSets& sets,
                                       const std::function<bool()>& stopRequested = {});
    // The status followed by these figures' most alike line, as above.
    QString statusWithMostAlike(const QString& status) const;
};
