#pragma once

#include "TokenHighlighter.h"

#include <vector>

// The anchors of a highlight pass, sorted by position, kept for the next pass over an
// edited text. They lie in one buffer with a gap where the last change was; the positions
// of those after the gap are kept less a common shift, so that an edit moves every anchor
// after it by changing that shift, and adds or drops anchors without moving the others.
// An edit costs the anchors between it and the one before, not all of those after it.
class TokenAnchorList {
public:
    void assign(std::vector<TokenAnchor> anchors);
    void clear() { assign({}); }

    size_t size() const { return m_items.size() - (m_gapEnd - m_gapStart); }
    TokenAnchor at(size_t i) const
    {
        if (i < m_gapStart)
            return m_items[i];
        TokenAnchor anchor = m_items[i + (m_gapEnd - m_gapStart)];
        anchor.position += m_shift;
        return anchor;
    }
    qsizetype positionAt(size_t i) const
    {
        return i < m_gapStart ? m_items[i].position : m_items[i + (m_gapEnd - m_gapStart)].position + m_shift;
    }
    // The index of the first anchor at or after position, and after it.
    size_t lowerBound(qsizetype position) const;
    size_t upperBound(qsizetype position) const;

    // The anchors from index on move by shift.
    void shiftFrom(size_t index, qsizetype shift);
    // The anchors [first, last) give way to with, which lie between their neighbours.
    void replace(size_t first, size_t last, const std::vector<TokenAnchor>& with);

private:
    void moveGap(size_t index);

    std::vector<TokenAnchor> m_items; // before the gap, the gap, after it
    size_t m_gapStart = 0;
    size_t m_gapEnd = 0;
    qsizetype m_shift = 0; // to be added to the positions kept after the gap
};
