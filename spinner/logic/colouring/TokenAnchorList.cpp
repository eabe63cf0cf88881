#include "TokenAnchorList.h"

#include <algorithm>

void TokenAnchorList::assign(std::vector<TokenAnchor> anchors)
{
    m_items = std::move(anchors);
    m_gapStart = m_items.size();
    m_gapEnd = m_items.size();
    m_shift = 0;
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
        // Anchors [index, gapStart) go after the gap.
        const size_t count = m_gapStart - index;
        for (size_t k = count; k-- > 0;) {
            TokenAnchor anchor = m_items[index + k];
            anchor.position -= m_shift;
            m_items[m_gapEnd - count + k] = anchor;
        }
        m_gapStart -= count;
        m_gapEnd -= count;
    } else if (index > m_gapStart) {
        const size_t count = index - m_gapStart;
        for (size_t k = 0; k < count; ++k) {
            TokenAnchor anchor = m_items[m_gapEnd + k];
            anchor.position += m_shift;
            m_items[m_gapStart + k] = anchor;
        }
        m_gapStart += count;
        m_gapEnd += count;
    }
}

void TokenAnchorList::shiftFrom(size_t index, qsizetype shift)
{
    if (shift == 0)
        return;
    moveGap(index);
    m_shift += shift;
}

void TokenAnchorList::replace(size_t first, size_t last, const std::vector<TokenAnchor>& with)
{
    moveGap(first);
    m_gapEnd += last - first;
    if (m_gapEnd - m_gapStart < with.size()) {
        // Room for some more edits like this one beside the anchors kept.
        const size_t kept = size();
        const size_t spare = std::max<size_t>(1024, kept / 64) + with.size();
        std::vector<TokenAnchor> grown(kept + spare);
        std::copy(m_items.begin(), m_items.begin() + std::ptrdiff_t(m_gapStart), grown.begin());
        const size_t after = m_items.size() - m_gapEnd;
        std::copy(m_items.begin() + std::ptrdiff_t(m_gapEnd), m_items.end(),
                  grown.end() - std::ptrdiff_t(after));
        m_gapEnd = grown.size() - after;
        m_items = std::move(grown);
    }
    std::copy(with.begin(), with.end(), m_items.begin() + std::ptrdiff_t(m_gapStart));
    m_gapStart += with.size();
}
