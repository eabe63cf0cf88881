#pragma once

#include "TokenHighlighter.h"

#include <algorithm>
#include <vector>

// The anchors of a highlight pass, sorted by position, kept for the next pass over an
// edited text. They lie in one buffer with a gap where the last change was; the positions
// of those after the gap are kept less a common shift, so that an edit moves every anchor
// after it by changing that shift, and adds or drops anchors without moving the others.
// An edit costs the anchors between it and the one before, not all of those after it.
class TokenAnchorList {
public:
    // Takes anchors over; room they have beyond spareFor(their count) becomes the gap
    // edits fill, so that the first anchor an edit adds does not copy them all.
    void assign(std::vector<TokenAnchor> anchors);
    static size_t spareFor(size_t count) { return std::max<size_t>(1024, count / 64); }
    void clear() { assign({}); }

    size_t size() const { return m_items.size() - (m_gapEnd - m_gapStart); }
    TokenAnchor at(size_t i) const
    {
        if (i < m_gapStart)
            return m_items[i];
        return shifted(i + (m_gapEnd - m_gapStart));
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
    // The anchors from index on lie steps deeper; what covered their "{" is no longer known.
    void deepenFrom(size_t index, qint32 steps);
    // The anchors [first, last) give way to with, which lie between their neighbours.
    void replace(size_t first, size_t last, const std::vector<TokenAnchor>& with);
    // The anchors from first on give way to with, without moving the gap when first lies
    // after it.
    void replaceTail(size_t first, const std::vector<TokenAnchor>& with);

private:
    // The anchor kept at index k of the buffer, after the gap.
    TokenAnchor shifted(size_t k) const
    {
        TokenAnchor anchor = m_items[k];
        anchor.position += m_shift;
        anchor.depth += m_depth;
        if (k >= m_unknownFrom && k < m_unknownTo)
            anchor.cover = TokenAnchor::kUnknownCover;
        return anchor;
    }
    TokenAnchor kept(const TokenAnchor& anchor) const
    {
        return {anchor.position - m_shift, anchor.depth - m_depth, anchor.cover};
    }
    void moveGap(size_t index);

    std::vector<TokenAnchor> m_items; // before the gap, the gap, after it
    size_t m_gapStart = 0;
    size_t m_gapEnd = 0;
    qsizetype m_shift = 0; // to be added to the positions kept after the gap
    qint32 m_depth = 0; // to be added to their depths
    // Those kept at [m_unknownFrom, m_unknownTo) of the buffer, after the gap, have been
    // deepened since their covers were known.
    size_t m_unknownFrom = 0;
    size_t m_unknownTo = 0;
};
