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
    // Anchors in the replaced stretch are gone; those after it move.
    auto first = std::lower_bound(m_anchors.begin(), m_anchors.end(), position);
    auto last = std::lower_bound(first, m_anchors.end(), removedEnd);
    if (shift != 0)
        for (auto it = last; it != m_anchors.end(); ++it)
            *it += shift;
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
        std::vector<qsizetype> anchors;
        TokenStretch whole = HighlightTokenStretch(text, m_depthColours, current, -1, text.size(), {}, &anchors);
        m_anchors = std::move(anchors);
        m_length = text.size();
        m_dirty = false;
        return whole;
    }
    if (!m_dirty)
        return {0, 0, {}};

    // From the last anchor before the changes, which they cannot have moved, to the first
    // anchor of the last pass after them that is still one: from there on the pass goes
    // as it went last time, over the colours it gave.
    auto firstChanged = std::lower_bound(m_anchors.begin(), m_anchors.end(), m_dirtyFrom);
    const qsizetype start = firstChanged == m_anchors.begin() ? -1 : *(firstChanged - 1);
    // Asked in rising order, mostly: a walk, not a search per anchor.
    auto next = std::lower_bound(m_anchors.begin(), m_anchors.end(), m_dirtyTo);
    auto isOld = [this, next](qsizetype position) mutable {
        if (next != m_anchors.begin() && *(next - 1) >= position)
            next = std::lower_bound(m_anchors.begin(), m_anchors.end(), position);
        while (next != m_anchors.end() && *next < position)
            ++next;
        return next != m_anchors.end() && *next == position;
    };
    std::vector<qsizetype> found;
    TokenStretch stretch = HighlightTokenStretch(text, m_depthColours, current, start, m_dirtyTo, isOld, &found);

    // The anchors in the stretch are now the ones found; the stop, if any, was one already.
    auto eraseFrom = std::upper_bound(m_anchors.begin(), m_anchors.end(), start);
    auto eraseTo = std::lower_bound(eraseFrom, m_anchors.end(), stretch.to);
    if (!found.empty() && found.back() == stretch.to)
        found.pop_back();
    const auto at = m_anchors.erase(eraseFrom, eraseTo);
    m_anchors.insert(at, found.begin(), found.end());
    m_dirty = false;
    return stretch;
}
