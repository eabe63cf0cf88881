#include "IncrementalHighlighter.h"

#include "TokenPalette.h"

#include <algorithm>

IncrementalHighlighter::IncrementalHighlighter(const QStringList& palette)
{
    for (qsizetype d = 1; d <= palette.size(); ++d)
        m_depthColours.push_back(TokenDepthColour(palette, d));
    std::vector<quint32> sorted = m_depthColours;
    std::sort(sorted.begin(), sorted.end());
    m_palettePlain = !sorted.empty() && sorted.front() != 0
        && std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
}

void IncrementalHighlighter::forget()
{
    m_length = -1;
    m_anchors.clear();
    m_dirty = false;
    m_depths.forget();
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
    // A "{" taken away is an anchor taken away; one typed is told by the text.
    ++m_edits;
    m_editAt = position;
    m_editSteps = removed == 1 && added == 0 && last == first + 1 ? -1 : removed == 0 && added == 1 ? 1 : 0;
    m_depths.noteEdit(position, removed, added);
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
    m_recoloured = true;
    touch(from, to);
}

void IncrementalHighlighter::highlightBlack(GapView text, const std::function<void(const ColourRuns&)>& sink,
                                            qsizetype stretchLength)
{
    m_edits = 0;
    m_recoloured = false;
    std::vector<TokenAnchor> anchors = roomForAnchorsOf(text);
    // Each stretch ends at the first anchor past its length, where the next one starts: the
    // colours in between are the whole pass's.
    const auto stopAnywhere = [](const TokenAnchor&) { return true; };
    ColourRuns cut;
    std::optional<TokenAnchor> start;
    for (qsizetype stopFrom = std::max<qsizetype>(1, stretchLength);;) {
        TokenStretch part = HighlightTokenStretch(text, m_depthColours, ColourStore(), start ? &*start : nullptr,
                                                  stopFrom, stopAnywhere, &anchors);
        // The paints before a stop may reach over its "{", which the next stretch colours.
        cut.clear();
        for (const ColourRun& run : part.runs) {
            const qsizetype from = std::max(run.start, part.from);
            const qsizetype to = std::min(run.start + run.length, part.to);
            if (from < to)
                cut.push_back({from, to - from, run.colour});
        }
        if (!cut.empty())
            sink(cut);
        if (part.to >= text.size() || anchors.empty() || anchors.back().position != part.to)
            break;
        start = anchors.back();
        stopFrom = part.to + std::max<qsizetype>(1, stretchLength);
    }
    knowWholePass(text, std::move(anchors));
}

std::vector<TokenAnchor> IncrementalHighlighter::roomForAnchorsOf(GapView text)
{
    // An anchor per "{" and the gap the list keeps for edits, at once: growing the list of a
    // large article would hold it twice while it is copied, and room never written takes no
    // memory.
    qsizetype opening = 0;
    for (const QStringView stretch : {text.head(), text.tail()})
        opening += std::count(stretch.begin(), stretch.end(), u'{');
    std::vector<TokenAnchor> anchors;
    anchors.reserve(size_t(opening) + TokenAnchorList::spareFor(size_t(opening)));
    return anchors;
}

void IncrementalHighlighter::knowWholePass(GapView text, std::vector<TokenAnchor> anchors)
{
    m_anchors.assign(std::move(anchors));
    m_length = text.size();
    m_dirty = false;
    // Counted with the whole pass (on the thread that prepares an opened article), not at
    // the first brace typed.
    m_depths.count(text);
}

TokenStretch IncrementalHighlighter::highlight(GapView text, const ColourStore& current)
{
    m_edits = 0;
    m_recoloured = false;
    if (m_length != text.size()) {
        // Nothing known, or the notes missed a change: the whole pass.
        std::vector<TokenAnchor> anchors = roomForAnchorsOf(text);
        TokenStretch whole = HighlightTokenStretch(text, m_depthColours, current, nullptr, text.size(), {}, &anchors);
        knowWholePass(text, std::move(anchors));
        return whole;
    }
    if (!m_dirty)
        return {0, 0, {}, {}};

    // From the last anchor before the changes, which they cannot have moved, to the first
    // anchor of the last pass after them that the pass reaches in the same state: from
    // there on the pass goes as it went last time, over the colours it gave.
    size_t firstChanged = m_anchors.lowerBound(m_dirtyFrom);
    // An anchor whose cover is not known has a later brace, which paints over its "{": the
    // pass may start at the anchor before it.
    if (firstChanged > 0 && m_anchors.at(firstChanged - 1).cover == TokenAnchor::kUnknownCover)
        --firstChanged;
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

namespace {

// The runs of [from, to) where each character has the colour of its depth: a "{" that of
// the depth it opens, a "}" that of the one it closes, the rest that of the depth they lie
// at, depth 0 black; depthBefore is the depth before from.
ColourRuns depthColourRuns(const GapView& text, qsizetype from, qsizetype to, qsizetype depthBefore,
                           const std::vector<quint32>& depthColours)
{
    ColourRuns runs;
    auto colourOf = [&](qsizetype depth) {
        return depth <= 0 ? 0u : depthColours[size_t((depth - 1) % qsizetype(depthColours.size()))];
    };
    auto add = [&runs](qsizetype start, qsizetype length, quint32 colour) {
        if (colour == 0 || length == 0)
            return;
        if (!runs.empty() && runs.back().colour == colour && runs.back().start + runs.back().length == start)
            runs.back().length += length;
        else
            runs.push_back({start, length, colour});
    };
    // From brace to brace: the characters between two braces share the depth they lie at.
    qsizetype depth = depthBefore;
    const GapView part = text.sliced(from, to - from);
    qsizetype at = from;
    for (const QStringView stretch : {part.head(), part.tail()}) {
        const char16_t* const begin = stretch.utf16();
        const char16_t* const end = begin + stretch.size();
        for (const char16_t* c = begin; c != end;) {
            const char16_t* brace = std::find_if(c, end, [](char16_t x) { return x == u'{' || x == u'}'; });
            add(at + (c - begin), brace - c, colourOf(depth));
            if (brace == end)
                break;
            const bool opens = *brace == u'{';
            add(at + (brace - begin), 1, colourOf(opens ? depth + 1 : depth));
            depth += opens ? 1 : -1;
            c = brace + 1;
        }
        at += stretch.size();
    }
    return runs;
}

} // namespace

TokenRecolouring IncrementalHighlighter::recolour(GapView text, const ColourStore& current)
{
    if (std::optional<TokenRecolouring> shifted = shiftedRecolouring(text, current))
        return std::move(*shifted);
    TokenRecolouring result;
    result.stretches.push_back(highlight(text, current));
    return result;
}

std::optional<TokenRecolouring> IncrementalHighlighter::shiftedRecolouring(GapView text, const ColourStore& current)
{
    const qint32 steps = m_editSteps;
    if (m_length != text.size() || !m_dirty || m_edits != 1 || m_recoloured || steps == 0 || !m_palettePlain)
        return std::nullopt;
    const qsizetype at = m_editAt;
    const qsizetype editEnd = at + (steps > 0 ? 1 : 0);
    if (m_dirtyFrom != at || m_dirtyTo != editEnd || (steps > 0 && text.at(at) != u'{'))
        return std::nullopt;
    // The first anchor after the edit, and the last two: the blocks between the first and
    // the second last are turned; the pass covers the rest.
    const size_t firstAfter = m_anchors.lowerBound(editEnd);
    if (m_anchors.size() < firstAfter + 3)
        return std::nullopt;
    const size_t secondLast = m_anchors.size() - 2;
    const TokenAnchor after = m_anchors.at(firstAfter);
    const TokenAnchor beforeEnd = m_anchors.at(secondLast);
    const qsizetype newDepth = qsizetype(after.depth) + steps;
    // From that anchor on the depth falls below 0 neither in the text before the edit nor
    // in the text now; then each character there has the colour of its depth in both.
    if (newDepth < std::max<qsizetype>(0, steps)
        || newDepth + m_depths.lowestFrom(text, after.position) < std::max<qsizetype>(0, steps))
        return std::nullopt;
    const auto [turnFrom, turnTo] = current.wholeBlocksIn(after.position, beforeEnd.position, steps);
    if (turnFrom >= turnTo || !current.canShiftDepths(turnFrom, turnTo, steps, m_depthColours))
        return std::nullopt;

    // The pass from the anchor before the edit up to the first after it. An anchor whose
    // cover is not known has a later brace: the pass starts one anchor earlier then.
    size_t startIndex = m_anchors.lowerBound(m_dirtyFrom);
    if (startIndex > 0 && m_anchors.at(startIndex - 1).cover == TokenAnchor::kUnknownCover)
        --startIndex;
    const bool fromStart = startIndex == 0;
    const TokenAnchor start = fromStart ? TokenAnchor{} : m_anchors.at(startIndex - 1);
    std::vector<TokenAnchor>& found = m_found;
    found.clear();
    TokenStretch near = HighlightTokenStretch(
        text, m_depthColours, current, fromStart ? nullptr : &start, editEnd,
        [&](const TokenAnchor& anchor) { return anchor.position >= after.position; }, &found, &m_spare);
    if (near.to != after.position)
        return std::nullopt;

    // The last braces: the pass from the second last anchor, now deeper, whose cover the
    // segment it starts paints over.
    TokenAnchor endStart = beforeEnd;
    endStart.depth += steps;
    endStart.cover = TokenAnchor::kUncovered;
    std::vector<TokenAnchor> foundAtEnd;
    TokenStretch end = HighlightTokenStretch(text, m_depthColours, current, &endStart, text.size(), {}, &foundAtEnd);

    // The anchors: those of the pass near the edit, those after deeper, the last ones found again.
    const qsizetype startPosition = fromStart ? -1 : start.position;
    const size_t eraseFrom = m_anchors.upperBound(startPosition);
    if (!found.empty() && found.back().position == near.to)
        found.pop_back();
    m_anchors.replace(eraseFrom, firstAfter, found);
    const size_t deepFrom = m_anchors.lowerBound(after.position);
    m_anchors.deepenFrom(deepFrom, steps);
    m_anchors.replaceTail(m_anchors.lowerBound(endStart.position) + 1, foundAtEnd);
    m_dirty = false;
    m_edits = 0;

    TokenRecolouring result;
    result.shiftFrom = turnFrom;
    result.shiftTo = turnTo;
    result.shiftSteps = steps;
    result.stretches.push_back(std::move(near));
    // Between the pass and the turned blocks, and between those and the last braces, each
    // character has the colour of its depth.
    TokenStretch lead{after.position, turnFrom,
                      depthColourRuns(text, after.position, turnFrom, newDepth, m_depthColours), {}};
    qsizetype depthAtTurnEnd = qsizetype(endStart.depth);
    for (qsizetype i = endStart.position; i-- > turnTo;)
        depthAtTurnEnd -= text.at(i) == u'{' ? 1 : text.at(i) == u'}' ? -1 : 0;
    TokenStretch trail{turnTo, endStart.position,
                       depthColourRuns(text, turnTo, endStart.position, depthAtTurnEnd, m_depthColours), {}};
    result.stretches.push_back(std::move(lead));
    result.stretches.push_back(std::move(trail));
    result.stretches.push_back(std::move(end));
    return result;
}
