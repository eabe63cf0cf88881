#include "ColourBlockTable.h"

#include <algorithm>
#include <iterator>
#include <optional>

size_t ColourBlockTable::chunkOf(size_t i) const
{
    // Walks go block by block: the chunk of the last look-up, or its neighbour, mostly holds
    // the next.
    const size_t last = std::min(m_lastChunk, m_chunks.size() - 1);
    for (const size_t c : {last, last + 1, last - 1})
        if (c < m_chunks.size() && m_starts[c] <= i && i < m_starts[c + 1])
            return m_lastChunk = c;
    m_lastChunk = size_t(std::upper_bound(m_starts.begin(), m_starts.end(), i) - m_starts.begin()) - 1;
    return m_lastChunk;
}

ColourBlockTable::Chunk ColourBlockTable::makeChunk(std::vector<ColourBlock> blocks)
{
    Chunk chunk;
    const auto [least, most] = std::minmax_element(
        blocks.begin(), blocks.end(), [](const ColourBlock& a, const ColourBlock& b) { return a.turned < b.turned; });
    chunk.least = least->turned;
    chunk.most = most->turned;
    chunk.blocks = std::make_shared<const std::vector<ColourBlock>>(std::move(blocks));
    return chunk;
}

std::vector<ColourBlock> ColourBlockTable::settled(size_t c) const
{
    std::vector<ColourBlock> blocks = *m_chunks[c].blocks;
    for (ColourBlock& block : blocks) {
        block.base += m_chunks[c].moved;
        block.turned += m_chunks[c].turned;
    }
    return blocks;
}

std::vector<ColourBlock> ColourBlockTable::toVector() const
{
    std::vector<ColourBlock> all;
    all.reserve(size());
    for (size_t c = 0; c < m_chunks.size(); ++c) {
        std::vector<ColourBlock> blocks = settled(c);
        std::move(blocks.begin(), blocks.end(), std::back_inserter(all));
    }
    return all;
}

void ColourBlockTable::replace(size_t first, size_t last, std::vector<ColourBlock> blocks)
{
    // The chunks that hold [first, last), or the one it touches, are made again with the
    // new blocks; a short result takes in a neighbour, so that edits leave no crumbs.
    size_t from = 0;
    size_t to = 0;
    if (!m_chunks.empty()) {
        from = chunkOf(std::min(first, size() - 1));
        to = (last > first ? chunkOf(last - 1) : from) + 1;
        auto count = [&] { return blocks.size() + (first - m_starts[from]) + (m_starts[to] - last); };
        if (count() < ChunkSize / 2 && from > 0)
            --from;
        else if (count() < ChunkSize / 2 && to < m_chunks.size())
            ++to;
    }
    std::vector<ColourBlock> merged;
    std::vector<ColourBlock> after;
    for (size_t c = from; c < to; ++c) {
        std::vector<ColourBlock> held = settled(c);
        for (size_t k = 0; k < held.size(); ++k) {
            const size_t at = m_starts[c] + k;
            if (at < first)
                merged.push_back(std::move(held[k]));
            else if (at >= last)
                after.push_back(std::move(held[k]));
        }
    }
    std::move(blocks.begin(), blocks.end(), std::back_inserter(merged));
    std::move(after.begin(), after.end(), std::back_inserter(merged));

    const size_t parts = (merged.size() + ChunkSize - 1) / ChunkSize;
    std::vector<Chunk> made;
    made.reserve(parts);
    for (size_t p = 0; p < parts; ++p) {
        auto begin = merged.begin() + std::ptrdiff_t(merged.size() * p / parts);
        auto end = merged.begin() + std::ptrdiff_t(merged.size() * (p + 1) / parts);
        made.push_back(makeChunk(std::vector<ColourBlock>(std::make_move_iterator(begin), std::make_move_iterator(end))));
    }
    m_chunks.erase(m_chunks.begin() + std::ptrdiff_t(from), m_chunks.begin() + std::ptrdiff_t(to));
    m_chunks.insert(m_chunks.begin() + std::ptrdiff_t(from), std::make_move_iterator(made.begin()),
                    std::make_move_iterator(made.end()));
    m_starts.assign(1, 0);
    m_starts.reserve(m_chunks.size() + 1);
    for (const Chunk& chunk : m_chunks)
        m_starts.push_back(m_starts.back() + chunk.blocks->size());
    m_lastChunk = from;
}

void ColourBlockTable::moveFrom(size_t first, qsizetype shift)
{
    if (shift == 0 || first >= size())
        return;
    size_t c = chunkOf(first);
    if (first > m_starts[c]) {
        // The chunk is cut by first: its blocks from there on are moved one by one.
        std::vector<ColourBlock> blocks = settled(c);
        for (size_t k = first - m_starts[c]; k < blocks.size(); ++k)
            blocks[k].base += shift;
        m_chunks[c] = makeChunk(std::move(blocks));
        ++c;
    }
    for (; c < m_chunks.size(); ++c)
        m_chunks[c].moved += shift;
}

void ColourBlockTable::turn(size_t first, size_t last, qint32 steps)
{
    if (steps == 0 || first >= last)
        return;
    for (size_t c = chunkOf(first); c < m_chunks.size() && m_starts[c] < last; ++c) {
        if (first <= m_starts[c] && m_starts[c + 1] <= last) {
            m_chunks[c].turned += steps;
            continue;
        }
        // A chunk the stretch cuts: its blocks inside are turned one by one.
        std::vector<ColourBlock> blocks = settled(c);
        for (size_t k = 0; k < blocks.size(); ++k)
            if (m_starts[c] + k >= first && m_starts[c] + k < last)
                blocks[k].turned += steps;
        m_chunks[c] = makeChunk(std::move(blocks));
    }
}

qint32 ColourBlockTable::leastTurned(size_t first, size_t last) const
{
    std::optional<qint32> least;
    auto take = [&](qint32 turned) { least = least ? std::min(*least, turned) : turned; };
    for (size_t c = first < last ? chunkOf(first) : m_chunks.size(); c < m_chunks.size() && m_starts[c] < last; ++c) {
        if (first <= m_starts[c] && m_starts[c + 1] <= last) {
            take(m_chunks[c].least + m_chunks[c].turned);
            continue;
        }
        for (size_t b = std::max(first, m_starts[c]); b < std::min(last, m_starts[c + 1]); ++b)
            take((*this)[b].turned);
    }
    return least.value_or(0);
}

bool ColourBlockTable::anyTurned() const
{
    return std::any_of(m_chunks.begin(), m_chunks.end(), [](const Chunk& chunk) {
        return chunk.least + chunk.turned != 0 || chunk.most + chunk.turned != 0;
    });
}

qsizetype ColourBlockTable::memoryBytes(std::unordered_set<const void*>& counted) const
{
    qsizetype bytes = qsizetype(m_chunks.capacity() * sizeof(Chunk) + m_starts.capacity() * sizeof(size_t));
    for (const Chunk& chunk : m_chunks) {
        if (counted.insert(chunk.blocks.get()).second)
            bytes += qsizetype(sizeof(std::vector<ColourBlock>) + chunk.blocks->capacity() * sizeof(ColourBlock));
        for (const ColourBlock& block : *chunk.blocks)
            if (counted.insert(block.runs.get()).second)
                bytes += qsizetype(sizeof(std::vector<ColourPacked>) + block.runs->capacity() * sizeof(ColourPacked));
    }
    return bytes;
}
