#pragma once

#include "ColourBlock.h"

#include <memory>
#include <unordered_set>
#include <vector>

// The blocks of a colour store in chunks that copies of the table share, each chunk with a
// distance its blocks have moved and depths they have been turned since it was made:
// copying the table copies a pointer per chunk, an edit makes new only the chunk it touches
// and moves the chunks after it as wholes, and a brace turns whole chunks, not block by block.
class ColourBlockTable {
public:
    static constexpr size_t ChunkSize = 64;

    // A block as it lies now: a view that is valid while the table is unchanged.
    struct Block {
        qsizetype base;
        const std::shared_ptr<const std::vector<ColourPacked>>& runs;
        qint32 turned;
        qsizetype start() const { return base + runs->front().start; }
        qsizetype end() const { return base + runs->back().end(); }
    };

    ColourBlockTable() = default;
    explicit ColourBlockTable(std::vector<ColourBlock> blocks) { replace(0, 0, std::move(blocks)); }

    size_t size() const { return m_starts.empty() ? 0 : m_starts.back(); }
    bool empty() const { return size() == 0; }
    Block operator[](size_t i) const
    {
        const size_t c = chunkOf(i);
        const ColourBlock& block = (*m_chunks[c].blocks)[i - m_starts[c]];
        return {block.base + m_chunks[c].moved, block.runs, block.turned + m_chunks[c].turned};
    }
    // The first block for which pred is false, all before it true.
    template <typename Pred>
    size_t partitionPoint(Pred pred) const
    {
        size_t low = 0;
        size_t high = size();
        while (low < high) {
            const size_t mid = low + (high - low) / 2;
            if (pred((*this)[mid]))
                low = mid + 1;
            else
                high = mid;
        }
        return low;
    }
    // The blocks as they lie now.
    std::vector<ColourBlock> toVector() const;

    // Replaces the blocks [first, last) by blocks.
    void replace(size_t first, size_t last, std::vector<ColourBlock> blocks);
    // Moves the blocks from first on by shift characters.
    void moveFrom(size_t first, qsizetype shift);
    // Turns the blocks [first, last) steps depths on.
    void turn(size_t first, size_t last, qint32 steps);
    // The fewest depths a block of [first, last) is turned (0 when there is none).
    qint32 leastTurned(size_t first, size_t last) const;
    // Whether any block is turned at all.
    bool anyTurned() const;

    // Bytes of the table and of blocks not yet in counted, which then holds them too.
    qsizetype memoryBytes(std::unordered_set<const void*>& counted) const;

private:
    struct Chunk {
        std::shared_ptr<const std::vector<ColourBlock>> blocks; // never empty
        qsizetype moved = 0;
        qint32 turned = 0;
        // The fewest and most depths its blocks were turned when it was made.
        qint32 least = 0;
        qint32 most = 0;
    };
    static Chunk makeChunk(std::vector<ColourBlock> blocks);
    size_t chunkOf(size_t i) const;
    // The blocks of chunk c as they lie now, in a chunk of its own with nothing to add.
    std::vector<ColourBlock> settled(size_t c) const;

    std::vector<Chunk> m_chunks;
    std::vector<size_t> m_starts; // the first block of each chunk, and the count at the end
    mutable size_t m_lastChunk = 0;
};
