#include "IncrementalHighlighter.h"

#include "TokenPalette.h"

#include <algorithm>

namespace {

bool beforePosition(const TokenAnchor& anchor, qsizetype position) { return anchor.position < position; }
bool afterPosition(qsizetype position, const TokenAnchor& anchor) { return position < anchor.position; }

} // namespace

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
    auto first = std::lower_bound(m_anchors.begin(), m_anchors.end(), position, beforePosition);
    auto last = std::lower_bound(first, m_anchors.end(), removedEnd, beforePosition);
    if (shift != 0)
        for (auto it = last; it != m_anchors.end(); ++it)
            it->position += shift;
    m_anchors.erase(first, last);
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

TokenStretch IncrementalHighlighter::highlight(const QString& text, const ColourStore& current)
{
    if (m_length != text.size()) {
        // Nothing known, or the notes missed a change: the whole pass.
        std::vector<TokenAnchor> anchors;
        TokenStretch whole = HighlightTokenStretch(text, m_depthColours, current, nullptr, text.size(), {}, &anchors);
        m_anchors = std::move(anchors);
        m_length = text.size();
        m_dirty = false;
        return whole;
    }
    if (!m_dirty)
        return {0, 0, {}};

    // From the last anchor before the changes, which they cannot have moved, to the first
    // anchor of the last pass after them that the pass reaches in the same state: from
    // there on the pass goes as it went last time, over the colours it gave.
    auto firstChanged = std::lower_bound(m_anchors.begin(), m_anchors.end(), m_dirtyFrom, beforePosition);
    const bool fromStart = firstChanged == m_anchors.begin();
    const TokenAnchor start = fromStart ? TokenAnchor{} : *(firstChanged - 1);
    const qsizetype startPosition = fromStart ? -1 : start.position;
    // Asked in rising order, mostly: a walk, not a search per anchor.
    auto next = std::lower_bound(m_anchors.begin(), m_anchors.end(), m_dirtyTo, beforePosition);
    auto isOld = [this, next](const TokenAnchor& anchor) mutable {
        if (next != m_anchors.begin() && (next - 1)->position >= anchor.position)
            next = std::lower_bound(m_anchors.begin(), m_anchors.end(), anchor.position, beforePosition);
        while (next != m_anchors.end() && next->position < anchor.position)
            ++next;
        return next != m_anchors.end() && next->position == anchor.position && next->sameState(anchor);
    };
    std::vector<TokenAnchor> found;
    TokenStretch stretch = HighlightTokenStretch(text, m_depthColours, current, fromStart ? nullptr : &start, m_dirtyTo,
                                                 isOld, &found);

    // The anchors in the stretch are now the ones found; the stop, if any, was one already.
    auto eraseFrom = std::upper_bound(m_anchors.begin(), m_anchors.end(), startPosition, afterPosition);
    auto eraseTo = std::lower_bound(eraseFrom, m_anchors.end(), stretch.to, beforePosition);
    if (!found.empty() && found.back().position == stretch.to)
        found.pop_back();
    const auto at = m_anchors.erase(eraseFrom, eraseTo);
    m_anchors.insert(at, found.begin(), found.end());
    m_dirty = false;
    return stretch;
}
