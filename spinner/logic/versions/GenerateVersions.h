#pragma once

#include "DistinctVersions.h"
#include "SimilarityGuard.h"

#include <QString>

#include <functional>

class RandomSource;

// Draws per slot this many versions at most before giving the slot up.
inline constexpr int kAttemptsPerSlot = 31;
// After this many slots in a row kept nothing, more versions have become unlikely and the
// draw ends: 3,100 draws found nothing new or nothing far enough from those kept.
inline constexpr int kFailedSlotsBeforeGivingUp = 100;

// Why a draw of versions ended.
enum class VersionsEnd {
    SlotsUsed,   // every slot was tried; some may have found nothing
    AllVersions, // every version the text can produce is kept
    Unlikely,    // kFailedSlotsBeforeGivingUp slots in a row kept nothing
    Stopped,     // stopRequested said so
    Refused,     // onKept refused to go on (a file could not be written)
};

struct VersionDrawHooks {
    std::function<void()> letEventsThrough; // before every uniqueness test
    std::function<bool()> stopRequested;    // before every slot
    // Right after a version is kept; false ends the draw.
    std::function<bool(const QString& version)> onKept;
};

// Fills kept with up to count new distinct versions of text, one slot after the other:
// each slot draws a version with ResolveSpinText until one is not kept yet, at most
// kAttemptsPerSlot times. Keeps nothing for a blank text. With maxSimilarity below 100, a
// version more than that many percent alike to a kept one is a failed attempt too, as one
// equal to a kept one is (see SimilarityGuard).
//
// Once kept holds as many versions as text can produce at all, every further slot would
// draw 31 duplicates in vain, so the remaining slots are skipped; the kept versions are
// the same as with the full loop. The draw also ends once kFailedSlotsBeforeGivingUp slots
// in a row kept nothing.
VersionsEnd DrawVersions(const QString& text, qsizetype count, RandomSource& random,
                         DistinctVersions& kept, const VersionDrawHooks& hooks,
                         int maxSimilarity = SimilarityGuard::kNoLimit);

// DrawVersions with only letEventsThrough.
void GenerateVersions(const QString& text, qsizetype count, RandomSource& random,
                      DistinctVersions& kept, const std::function<void()>& letEventsThrough = {},
                      int maxSimilarity = SimilarityGuard::kNoLimit);
