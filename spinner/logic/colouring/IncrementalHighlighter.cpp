#include "IncrementalHighlighter.h"

#include "TokenPalette.h"

#include <algorithm>

IncrementalHighlighter::IncrementalHighlighter(const QStringList& palette)
{
    for (qsizetype d = 1; d <= palette.size(); ++d)
        m_depthColours.push_back(TokenDepthColour(palette, d));
}

void IncrementalHighlighter::forget()
{
    m_length = -1;
    m_anchors.clear();
    m_dirty = false;
}

void IncrementalHighlighter::recycle(ColourRuns runs)
{
    if (runs.capacity() > m_spare.capacity())
        m_spare = std::move(runs);
}

void IncrementalHighlighter::touch(qsizetype from, qsizetype to)
{
    if (!m_dirty) {
        m_dirtyFrom = from;
        m_dirtyTo = to;
        m_dirty = true;
        return;
    }
    m_dirtyFrom = std::min(m_dirtyFrom, from);
    m_dirtyTo = std::max(m_dirtyTo, to);
}

void IncrementalHighlighter::noteEdit(qsizetype position, qsizetype removed, qsizetype added)
{
    if (m_length < 0)
        return;
    if (position < 0 || removed < 0 || added < 0 || position + removed > m_length) {
        forget();
        return;
    }
    const qsizetype shift = added - removed;
    const qsizetype removedEnd = position + removed;
    // Anchors in the replaced stretch are gone; those after it move, and what they know of
    // the text before them is checked against the next pass before it is trusted.
    const size_t first = m_anchors.lowerBound(position);
    const size_t last = m_anchors.lowerBound(removedEnd);
    if (first != last)
        m_anchors.replace(first, last, {});
    m_anchors.shiftFrom(first, shift);
    if (m_dirty) {
        auto map = [&](qsizetype p) {
            return p < position ? p : p >= removedEnd ? p + shift : position + added;
        };
        m_dirtyFrom = map(m_dirtyFrom);
        m_dirtyTo = map(m_dirtyTo);
    }
    m_length += shift;
    touch(position, position + added);
}

void IncrementalHighlighter::noteRecolour(qsizetype from, qsizetype to)
{
    if (m_length < 0)
        return;
    from = std::clamp<qsizetype>(from, 0, m_length);
    to = std::clamp<qsizetype>(to, from, m_length);
    touch(from, to);
}

TokenStretch IncrementalHighlighter::highlight(GapView text, const ColourStore& current)
{
    if (m_length != text.size()) {
        // Nothing known, or the notes missed a change: the whole pass.
        std::vector<TokenAnchor> anchors;
        TokenStretch whole = HighlightTokenStretch(text, m_depthColours, current, nullptr, text.size(), {}, &anchors);
        m_anchors.assign(std::move(anchors));
        m_length = text.size();
        m_dirty = false;
        return whole;
    }
    if (!m_dirty)
        return {0, 0, {}, {}};

    // From the last anchor before the changes, which they cannot have moved, to the first
    // anchor of the last pass after them that the pass reaches in the same state: from
    // there on the pass goes as it went last time, over the colours it gave.
    const size_t firstChanged = m_anchors.lowerBound(m_dirtyFrom);
    const bool fromStart = firstChanged == 0;
    const TokenAnchor start = fromStart ? TokenAnchor{} : m_anchors.at(firstChanged - 1);
    const qsizetype startPosition = fromStart ? -1 : start.position;
    // Asked in rising order, mostly: a walk, not a search per anchor.
    size_t next = m_anchors.lowerBound(m_dirtyTo);
    auto isOld = [this, next](const TokenAnchor& anchor) mutable {
        if (next > 0 && m_anchors.positionAt(next - 1) >= anchor.position)
            next = m_anchors.lowerBound(anchor.position);
        while (next < m_anchors.size() && m_anchors.positionAt(next) < anchor.position)
            ++next;
        return next < m_anchors.size() && m_anchors.positionAt(next) == anchor.position
            && m_anchors.at(next).sameState(anchor);
    };
    std::vector<TokenAnchor>& found = m_found;
    found.clear();
    TokenStretch stretch = HighlightTokenStretch(text, m_depthColours, current, fromStart ? nullptr : &start, m_dirtyTo,
                                                 isOld, &found, &m_spare);

    // The anchors in the stretch are now the ones found; the stop, if any, was one already.
    const size_t eraseFrom = m_anchors.upperBound(startPosition);
    const size_t eraseTo = std::max(eraseFrom, m_anchors.lowerBound(stretch.to));
    if (!found.empty() && found.back().position == stretch.to)
        found.pop_back();
    m_anchors.replace(eraseFrom, eraseTo, found);
    m_dirty = false;
    return stretch;
}
