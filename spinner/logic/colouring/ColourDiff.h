#pragma once

#include "ColourRun.h"

#include <limits>

// Work on complete colourings of a text given as runs: sorted, not overlapping, black
// outside every run.

// The same colouring with black and empty runs dropped, touching runs of one colour joined
// and nothing at or past length, so that two equal colourings compare equal.
ColourRuns NormalisedColourRuns(const ColourRuns& runs,
                                qsizetype length = std::numeric_limits<qsizetype>::max());
// True when NormalisedColourRuns would return runs unchanged.
bool IsNormalisedColourRuns(const ColourRuns& runs,
                            qsizetype length = std::numeric_limits<qsizetype>::max());

// Where target colours differently from current, as runs of target's colour (black
// included), joined where they touch. Both inputs normalised.
ColourRuns ColourDifferences(const ColourRuns& current, const ColourRuns& target);

// What ColourDifferences(current, target) would hold, without making it: how many runs,
// and from the start of the first to the end of the last (both 0 when there are none).
// A recolouring of most of a long article needs no more than this for the part out of view.
struct ColourDifferenceSpan {
    size_t runs = 0;
    qsizetype from = 0;
    qsizetype to = 0;
};
ColourDifferenceSpan MeasureColourDifferences(const ColourRuns& current, const ColourRuns& target);

// Follows a text edit: removed characters at position are replaced by insertedLength new
// ones coloured by inserted (absolute positions inside the new stretch, normalised).
// Keeps runs normalised.
void SpliceColourRuns(ColourRuns& runs, qsizetype position, qsizetype removed,
                      const ColourRuns& inserted, qsizetype insertedLength);

// The runs of a normalised colouring inside [from, to), cut at its ends.
ColourRuns ColourRunsIn(const ColourRuns& runs, qsizetype from, qsizetype to);
