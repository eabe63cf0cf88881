#pragma once

#include "ColourRun.h"
#include "ColourStore.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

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

// The colours of a stretch [from, to) of the article after a highlight pass.
struct TokenStretch {
    qsizetype from = 0;
    qsizetype to = 0;
    ColourRuns runs; // inside [from, to), merged, black left out
};

// A "{" met at nesting depth 0 is an anchor: the paints of the pass never cross it, and
// the pass is in the same state after every anchor. So a pass may start at an anchor and
// stop at a later one: the colours in between are those of the whole pass there.
// HighlightTokenStretch runs the pass from the anchor at position anchor (or from the
// start when anchor < 0) up to the first anchor at or after stopFrom for which isStop
// says yes (or the end), over the current colours; depthColours[d - 1] is the colour of
// depth d. Anchors met on the way, the stop included, are appended to anchorsFound.
TokenStretch HighlightTokenStretch(const QString& text, const std::vector<quint32>& depthColours,
                                   const ColourStore& current, qsizetype anchor, qsizetype stopFrom,
                                   const std::function<bool(qsizetype)>& isStop,
                                   std::vector<qsizetype>* anchorsFound = nullptr);

// Nothing coloured: the whole article black (ClearHighlight).
inline ColourRuns ClearedColours() { return {}; }

// The colour of the character at position pos in runs (black outside every run).
// For tests and callers that need single characters; binary search.
quint32 ColourAt(const ColourRuns& runs, qsizetype pos);

