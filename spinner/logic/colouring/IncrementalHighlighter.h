#pragma once

#include "BraceDepthProfile.h"
#include "TokenAnchorList.h"
#include "TokenHighlighter.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The highlight pass over an article that is edited between passes: it remembers where the
// anchors of the last pass lie (see HighlightTokenStretch) and what has been edited or
// recoloured since, and passes again only over the stretch between the anchors around the
// changes. The result equals the whole pass over the same text and current colours.
//
// A "{" typed (or taken away) where the depth never falls below 0 after it moves the depth
// of all that follows by one, and with it the colour of every character up to the last
// braces: each there has the colour of its depth. Then the pass goes only over the
// stretch around the edit and the last braces, and the whole blocks of the colour store
// in between are turned a depth on (or back) as they are.
struct TokenRecolouring {
    // Turned first: [shiftFrom, shiftTo) by shiftSteps depths (ColourStore::shiftDepths).
    qsizetype shiftFrom = 0;
    qsizetype shiftTo = 0;
    qint32 shiftSteps = 0;
    // Then these stretches are given their runs: the first around the edit, the rest (when
    // blocks are turned) far from it.
    std::vector<TokenStretch> stretches;
};

class IncrementalHighlighter {
public:
    explicit IncrementalHighlighter(const QStringList& palette);

    // The colours of the article text whose colours are current now, as the whole pass
    // would give them; only the returned stretch can differ from current. The first pass,
    // and the first after forget(), covers the whole text.
    TokenStretch highlight(GapView text, const ColourStore& current);
    // The whole pass over a text all black, its runs handed to sink a stretch of about
    // stretchLength characters at a time, in order, black left out (two calls may give runs
    // that touch in one colour), rather than kept in one list: a large article's would hold
    // its colours once more. Afterwards as after highlight(text, ColourStore()).
    void highlightBlack(GapView text, const std::function<void(const ColourRuns&)>& sink,
                        qsizetype stretchLength = qsizetype(1) << 20);
    // The same, as a turn of whole blocks of current and stretches, when only a "{" was
    // typed or taken away since the last pass and its depth moves many blocks.
    TokenRecolouring recolour(GapView text, const ColourStore& current);
    // The colour of depth d is depthColours()[d - 1] (depths beyond repeat them).
    const std::vector<quint32>& depthColours() const { return m_depthColours; }

    // The characters [position, position + removed) were replaced by added new ones.
    void noteEdit(qsizetype position, qsizetype removed, qsizetype added);
    // The colours of [from, to) were changed by something other than a pass.
    void noteRecolour(qsizetype from, qsizetype to);
    // The next pass covers the whole text.
    void forget();
    // Runs of a stretch it gave, no longer needed: the next pass puts its runs in their memory.
    void recycle(ColourRuns runs);

private:
    static std::vector<TokenAnchor> roomForAnchorsOf(GapView text);
    // What a whole pass over text leaves known: its anchors, its length, its depths.
    void knowWholePass(GapView text, std::vector<TokenAnchor> anchors);
    void touch(qsizetype from, qsizetype to);
    std::optional<TokenRecolouring> shiftedRecolouring(GapView text, const ColourStore& current);

    std::vector<quint32> m_depthColours;
    ColourRuns m_spare;
    std::vector<TokenAnchor> m_found; // the anchors a pass finds; its memory kept for the next
    TokenAnchorList m_anchors; // sorted by position, as of the text after the notes
    qsizetype m_length = -1; // the text's length after the notes; -1: nothing known
    qsizetype m_dirtyFrom = 0;
    qsizetype m_dirtyTo = 0; // nothing changed while from == to... unless m_dirty
    bool m_dirty = false;
    // The one edit since the last pass, when there was one: the steps it deepens what follows.
    int m_edits = 0;
    qsizetype m_editAt = 0;
    qint32 m_editSteps = 0;
    bool m_recoloured = false;
    bool m_palettePlain = false; // its colours distinct and none black: a depth each
    BraceDepthProfile m_depths;
};
