#pragma once

#include "DistinctVersions.h"
#include "SimilarityGuard.h"

#include <QString>

#include <functional>

class RandomSource;

// Draws per slot this many versions at most before giving the slot up.
inline constexpr int kAttemptsPerSlot = 31;

// Fills kept with up to count new distinct versions of text, one slot after the other:
// each slot draws a version with ResolveSpinText until one is not kept yet, at most
// kAttemptsPerSlot times. Keeps nothing for a blank text. letEventsThrough runs before
// every uniqueness test so a window stays alive during a long run. With maxSimilarity
// below 100, a version more than that many percent alike to a kept one is a failed attempt
// too, as one equal to a kept one is (see SimilarityGuard).
//
// Once kept holds as many versions as text can produce at all, every further slot would
// draw 31 duplicates in vain, so the remaining slots are skipped; the kept versions are
// the same as with the full loop.
void GenerateVersions(const QString& text, qsizetype count, RandomSource& random,
                      DistinctVersions& kept, const std::function<void()>& letEventsThrough = {},
                      int maxSimilarity = SimilarityGuard::kNoLimit);
