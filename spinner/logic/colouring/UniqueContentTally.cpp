#include "UniqueContentTally.h"

#include "UniqueContent.h"

#include <algorithm>

namespace {

// Blocks are cut to this size when counted afresh; an edited block may grow to twice
// as much before it is cut again.
constexpr qsizetype kBlock = 4096;

} // namespace

void UniqueContentTally::forget()
{
    m_blocks.clear();
    m_length = -1;
}

void UniqueContentTally::rebuild(qsizetype length)
{
    m_blocks.clear();
    m_blocks.push_back(Block{length});
    m_length = length;
}

void UniqueContentTally::noteEdit(qsizetype position, qsizetype removed, qsizetype added)
{
    if (m_length < 0)
        return;
    if (position < 0 || removed < 0 || added < 0 || position + removed > m_length) {
        forget();
        return;
    }
    // The blocks that hold the replaced stretch (or the insertion point) become one
    // stale block.
    qsizetype start = 0;
    size_t first = 0;
    while (first + 1 < m_blocks.size() && start + m_blocks[first].length <= position) {
        start += m_blocks[first].length;
        ++first;
    }
    size_t last = first;
    qsizetype end = start + m_blocks[first].length;
    while (last + 1 < m_blocks.size() && end < position + removed) {
        ++last;
        end += m_blocks[last].length;
    }
    Block merged{end - start + added - removed};
    m_blocks.erase(m_blocks.begin() + qsizetype(first) + 1, m_blocks.begin() + qsizetype(last) + 1);
    m_blocks[first] = std::move(merged);
    m_length += added - removed;
}

void UniqueContentTally::recount(Block& block, const GapView& text, qsizetype start) const
{
    // A block is a few thousand characters: one lying across the text's split is copied.
    QString scratch;
    const char16_t* chars = text.contiguous(start, block.length, scratch).utf16();
    block.balance = 0;
    block.total = 0;
    block.atDepth.clear();
    qsizetype depth = 0;
    for (qsizetype i = 0; i < block.length; ++i) {
        const char16_t u = chars[i];
        const bool open = u == u'{';
        const bool close = u == u'}';
        if (!(open || close || u == u'\r' || u == u'\n' || u == u' ')) {
            ++block.total;
            if (block.atDepth.empty() || block.atDepth.back().first != depth) {
                auto at = std::lower_bound(block.atDepth.begin(), block.atDepth.end(), depth,
                                           [](const auto& entry, qsizetype d) { return entry.first < d; });
                if (at == block.atDepth.end() || at->first != depth)
                    at = block.atDepth.insert(at, {depth, 0});
                ++at->second;
            } else {
                ++block.atDepth.back().second;
            }
        }
        depth += qsizetype(open) - qsizetype(close);
    }
    block.balance = depth;
    block.stale = false;
}

float UniqueContentTally::percent(GapView text)
{
    if (m_length != text.size())
        rebuild(text.size());
    const GapView& chars = text;

    // Stale blocks are counted afresh; one grown too long is cut to size first.
    bool oversized = false;
    qsizetype start = 0;
    for (Block& block : m_blocks) {
        if (block.stale && block.length <= 2 * kBlock)
            recount(block, chars, start);
        oversized = oversized || block.stale;
        start += block.length;
    }
    if (oversized) {
        std::vector<Block> blocks;
        blocks.reserve(m_blocks.size() + size_t(text.size() / kBlock) + 1);
        start = 0;
        for (Block& block : m_blocks) {
            if (!block.stale) {
                start += block.length;
                blocks.push_back(std::move(block));
                continue;
            }
            for (qsizetype from = start; from < start + block.length; from += kBlock) {
                Block piece{std::min(kBlock, start + block.length - from)};
                recount(piece, chars, from);
                blocks.push_back(std::move(piece));
            }
            start += block.length;
        }
        m_blocks = std::move(blocks);
    }

    // A character counts as outside at depth exactly 0: in a block starting at depth d,
    // those at relative depth -d.
    qint64 total = 0;
    qint64 outside = 0;
    qsizetype depth = 0;
    for (const Block& block : m_blocks) {
        total += block.total;
        for (const auto& [relative, count] : block.atDepth)
            if (relative == -depth) {
                outside += count;
                break;
            }
        depth += block.balance;
    }
    return UniqueContentPercentOf(total, outside);
}
