#include "TokenAnchorList.h"

#include <algorithm>

void TokenAnchorList::assign(std::vector<TokenAnchor> anchors)
{
    m_items = std::move(anchors);
    m_gapStart = m_items.size();
    // A gap from the room the anchors have already, so that the first anchor an edit adds
    // does not copy them all into a larger buffer.
    const size_t spare = spareFor(m_items.size());
    if (m_items.capacity() >= m_items.size() + 1024)
        m_items.resize(std::min(m_items.capacity(), m_items.size() + spare));
    m_gapEnd = m_items.size();
    m_shift = 0;
    m_depth = 0;
    m_unknownFrom = 0;
    m_unknownTo = 0;
}

size_t TokenAnchorList::lowerBound(qsizetype position) const
{
    size_t low = 0;
    size_t high = size();
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (positionAt(middle) < position)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

size_t TokenAnchorList::upperBound(qsizetype position) const
{
    size_t low = 0;
    size_t high = size();
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (positionAt(middle) <= position)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void TokenAnchorList::moveGap(size_t index)
{
    if (index < m_gapStart) {
        // Anchors [index, gapStart) go after the gap, their covers known.
        const size_t count = m_gapStart - index;
        for (size_t k = count; k-- > 0;)
            m_items[m_gapEnd - count + k] = kept(m_items[index + k]);
        m_gapStart -= count;
        m_gapEnd -= count;
    } else if (index > m_gapStart) {
        const size_t count = index - m_gapStart;
        for (size_t k = 0; k < count; ++k)
            m_items[m_gapStart + k] = shifted(m_gapEnd + k);
        m_gapStart += count;
        m_gapEnd += count;
        m_unknownFrom = std::max(m_unknownFrom, m_gapEnd);
    }
}

void TokenAnchorList::shiftFrom(size_t index, qsizetype shift)
{
    if (shift == 0)
        return;
    moveGap(index);
    m_shift += shift;
}

void TokenAnchorList::deepenFrom(size_t index, qint32 steps)
{
    moveGap(index);
    m_depth += steps;
    m_unknownFrom = m_gapEnd;
    m_unknownTo = m_items.size();
}

void TokenAnchorList::replace(size_t first, size_t last, const std::vector<TokenAnchor>& with)
{
    moveGap(first);
    m_gapEnd += last - first;
    m_unknownFrom = std::max(m_unknownFrom, m_gapEnd);
    if (m_gapEnd - m_gapStart < with.size()) {
        // Room for some more edits like this one beside the anchors kept.
        const size_t kept = size();
        const size_t spare = std::max<size_t>(1024, kept / 64) + with.size();
        std::vector<TokenAnchor> grown(kept + spare);
        std::copy(m_items.begin(), m_items.begin() + std::ptrdiff_t(m_gapStart), grown.begin());
        const size_t after = m_items.size() - m_gapEnd;
        std::copy(m_items.begin() + std::ptrdiff_t(m_gapEnd), m_items.end(),
                  grown.end() - std::ptrdiff_t(after));
        const size_t moved = grown.size() - m_items.size();
        if (m_unknownFrom < m_unknownTo) {
            m_unknownFrom += moved;
            m_unknownTo += moved;
        }
        m_gapEnd = grown.size() - after;
        m_items = std::move(grown);
    }
    std::copy(with.begin(), with.end(), m_items.begin() + std::ptrdiff_t(m_gapStart));
    m_gapStart += with.size();
}

void TokenAnchorList::replaceTail(size_t first, const std::vector<TokenAnchor>& with)
{
    if (first < m_gapStart) {
        replace(first, size(), with);
        return;
    }
    m_items.resize(first + (m_gapEnd - m_gapStart));
    m_unknownTo = std::min(m_unknownTo, m_items.size());
    for (const TokenAnchor& anchor : with)
        m_items.push_back(kept(anchor));
}
