#pragma once

#include "ColourRun.h"

#include <QString>
#include <QStringList>

// The colours of the article after a highlight pass over it.
//
// text is the article with CR LF line breaks (positions as the editor's logic counts
// them); current is what the article shows now. The pass colours every spin token by its
// nesting depth with TokenDepthColour(palette, depth) and every plain run black, but it
// colours a token segment only when the next brace is reached, so the characters after
// the last brace of a token that is still open keep their current colours; unbalanced "}"
// are handled segment by segment as a brace-by-brace pass does (see the .cpp).
// Runs of the result are merged (no two adjacent runs share a colour) and black is left
// out, so equal colourings give equal run lists. One pass over the text.
ColourRuns HighlightTokenColours(const QString& text, const QStringList& palette,
                                 const ColourRuns& current = {});

// Nothing coloured: the whole article black (ClearHighlight).
inline ColourRuns ClearedColours() { return {}; }

// The colour of the character at position pos in runs (black outside every run).
// For tests and callers that need single characters; binary search.
quint32 ColourAt(const ColourRuns& runs, qsizetype pos);

