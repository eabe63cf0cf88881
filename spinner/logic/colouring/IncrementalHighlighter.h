#pragma once

#include "TokenAnchorList.h"
#include "TokenHighlighter.h"

#include <QString>
#include <QStringList>

#include <vector>

// The highlight pass over an article that is edited between passes: it remembers where the
// anchors of the last pass lie (see HighlightTokenStretch) and what has been edited or
// recoloured since, and passes again only over the stretch between the anchors around the
// changes. The result equals the whole pass over the same text and current colours.
class IncrementalHighlighter {
public:
    explicit IncrementalHighlighter(const QStringList& palette);

    // The colours of the article text whose colours are current now, as the whole pass
    // would give them; only the returned stretch can differ from current. The first pass,
    // and the first after forget(), covers the whole text.
    TokenStretch highlight(GapView text, const ColourStore& current);

    // The characters [position, position + removed) were replaced by added new ones.
    void noteEdit(qsizetype position, qsizetype removed, qsizetype added);
    // The colours of [from, to) were changed by something other than a pass.
    void noteRecolour(qsizetype from, qsizetype to);
    // The next pass covers the whole text.
    void forget();
    // Runs of a stretch it gave, no longer needed: the next pass puts its runs in their memory.
    void recycle(ColourRuns runs);

private:
    void touch(qsizetype from, qsizetype to);

    std::vector<quint32> m_depthColours;
    ColourRuns m_spare;
    std::vector<TokenAnchor> m_found; // the anchors a pass finds; its memory kept for the next
    TokenAnchorList m_anchors; // sorted by position, as of the text after the notes
    qsizetype m_length = -1; // the text's length after the notes; -1: nothing known
    qsizetype m_dirtyFrom = 0;
    qsizetype m_dirtyTo = 0; // nothing changed while from == to... unless m_dirty
    bool m_dirty = false;
};
