#pragma once

#include <QString>

// The lengths, in characters (a surrogate pair is one), of the shortest and the longest
// version text can resolve to.
struct SpinVersionLengths {
    qsizetype shortest = 0;
    qsizetype longest = 0;
};

// Measured from the tokens in one pass, without listing versions: a token's shortest is
// its shortest alternative, and choices of different tokens are independent, so the
// shortest version sums the shortest choices. Malformed parts are measured as the resolver
// treats them: an unclosed "{" and a "|" outside tokens are text, and from a stray "}" on
// everything is text.
SpinVersionLengths MeasureSpinVersions(const QString& text);
