#pragma once

#include "ColourBlockTable.h"
#include "ColourRun.h"

#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// The colour of every character of an article, as runs kept in blocks of up to BlockRuns
// runs. A block's runs count from the block's base, so an edit rewrites the one block it
// touches and moves only the bases of the blocks after it. Blocks are immutable once
// shared: copying a store copies block pointers, and a copy taken before an edit keeps the
// blocks as they were. Runs are sorted and apart, black left out, and read back joined
// where two blocks meet, so that runs() is normalised.
// A store and its copies know the blocks they have made: a block made again with the same
// runs (moved by any distance) is the one already held, not a copy, and where blocks end
// depends on the runs themselves, so that a stretch recoloured and then coloured back as it
// was (a "{" typed and taken away again) is held by the blocks it had before.
// A block may also be turned some depths on (shiftDepths): its colours, read through the
// depth palette, are those of a nesting depth that much deeper, black (depth 0) included, in
// the characters since the block before it ends as well. So a "{" typed far above moves the
// colours of whole blocks after it by one step each, and its Backspace moves them back.
class ColourStore {
public:
    static constexpr size_t BlockRuns = 1024;

    ColourStore() = default;
    // runs: sorted and apart (black and empty runs are dropped).
    explicit ColourStore(const ColourRuns& runs);
    // Runs handed over a list at a time, in order: what produce gives the sink it is
    // called with. Lists may touch (runs of one colour across two are joined); black is
    // dropped. The same store as of all the runs in one list, without that list.
    using RunSink = std::function<void(const ColourRuns&)>;
    static ColourStore fromRuns(const std::function<void(const RunSink&)>& produce);

    ColourRuns runs() const;
    // The runs inside [from, to), cut at its ends.
    ColourRuns runsIn(qsizetype from, qsizetype to) const;
    // The same into out, whose memory is reused: passes over long stretches call it again
    // and again.
    void runsIn(qsizetype from, qsizetype to, ColourRuns& out) const;
    quint32 colourAt(qsizetype position) const;
    bool empty() const { return m_blocks.empty(); }
    // Runs held, counting a run cut by a block boundary twice.
    size_t runCount() const;

    // Becomes runs (normalised, no run nor step between run starts beyond 4 G), keeping the leading and trailing blocks that runs still
    // holds, so that a copy taken before shares them.
    void assignSharing(const ColourRuns& runs);

    // Follows a text edit: removed characters at position are replaced by insertedLength
    // new ones coloured by inserted (absolute positions inside the new stretch). A caller
    // that knows inserted normalised says so, and it is not checked again.
    void splice(qsizetype position, qsizetype removed, const ColourRuns& inserted,
                qsizetype insertedLength, bool insertedNormalised = false);

    // The stretch of whole blocks inside [from, to) that shiftDepths can turn by steps:
    // from the end of a block (or 0) to the end of a later one, leaving out blocks at
    // either end that cannot be turned back so far; empty when there is none.
    std::pair<qsizetype, qsizetype> wholeBlocksIn(qsizetype from, qsizetype to, qint32 steps = 0) const;
    // Whether the blocks of [from, to) (as wholeBlocksIn gave it) can be turned by steps
    // depths, with depthColours[d - 1] the colour of depth d (distinct, none black): a
    // block turned back goes no further than it was turned on.
    bool canShiftDepths(qsizetype from, qsizetype to, qint32 steps, const std::vector<quint32>& depthColours) const;
    // Every character of [from, to) takes the colour of the depth steps deeper than the one
    // its colour stands for (black for depth 0); true when canShiftDepths said yes.
    bool shiftDepths(qsizetype from, qsizetype to, qint32 steps, const std::vector<quint32>& depthColours);

    // A stretch of this store's text (of size characters) outside of which other (the
    // colours of a text of otherSize characters) colours alike, found by the blocks both
    // hold at the same places, from the start or from the end.
    std::pair<qsizetype, qsizetype> differingStretch(const ColourStore& other, qsizetype size,
                                                     qsizetype otherSize) const;

    // Bytes held by blocks not yet in counted, which then holds them too.
    qsizetype memoryBytes(std::unordered_set<const void*>& counted) const;

    friend bool operator==(const ColourStore& a, const ColourStore& b);


    // Scratch vectors this large are given back after use rather than kept.
    static constexpr size_t KeptScratchRuns = size_t(1) << 20;
    static void releaseScratch(ColourRuns& scratch);

private:
    using Packed = ColourPacked;
    using Block = ColourBlock;

    using BlockRuns_ = std::shared_ptr<const std::vector<Packed>>;
    // The blocks made by a store and its copies, by their runs.
    struct Known {
        std::mutex lock;
        std::unordered_multimap<size_t, std::weak_ptr<const std::vector<Packed>>> blocks;
        size_t sweepAt = 4096;
    };

    // The first block that ends after position (or reaches it when touching counts).
    size_t blockAfter(qsizetype position) const;
    // The first block from first on that ends after to.
    size_t blockEndingAfter(size_t first, qsizetype to) const;
    // Where the characters block b colours begin: after the block before it when turned.
    qsizetype spanStart(size_t b) const
    {
        return m_blocks[b].turned == 0 ? m_blocks[b].start() : b == 0 ? 0 : m_blocks[b - 1].end();
    }
    // The colour c stands for, turned depths on through the depth palette.
    quint32 turnedColour(quint32 c, qint32 turned) const;
    // Calls piece(start, end, colour) for the stretches block b colours, in order (black
    // ones of an unturned block left out).
    template <typename Piece>
    void forEachPiece(size_t b, Piece piece) const;
    void appendBlocks(std::vector<Block>& into, const ColourRuns& absolute) const;
    // The same for the runs that feed(add) gives as add(start, length, colour), in order,
    // apart or touching in different colours.
    template <typename Feed>
    void appendBlocksFrom(std::vector<Block>& into, Feed feed) const;
    // The block of absolute[from, to) (to - from at most BlockRuns, all within 4 G of the first).
    Block makeBlock(const ColourRun* from, const ColourRun* to) const;

    ColourBlockTable m_blocks;
    mutable std::shared_ptr<Known> m_known;
    // The colours of depths 1, 2... by which turned blocks are read.
    std::shared_ptr<const std::vector<quint32>> m_depthColours;

public:
    // Reads the runs in order from the first that ends after a position, in place; a run
    // cut by a block boundary comes as its two pieces. Valid while the store is unchanged.
    class Reader {
    public:
        Reader(const ColourStore& store, qsizetype from);
        bool atEnd() const { return m_block == m_store->m_blocks.size(); }
        qsizetype start() const { return m_gap ? gapStart() : base() + run().start; }
        qsizetype end() const { return m_gap ? base() + run().start : base() + run().end(); }
        quint32 colour() const
        {
            const qint32 turned = m_store->m_blocks[m_block].turned;
            if (turned == 0)
                return run().colour;
            return m_store->turnedColour(m_gap ? 0 : run().colour, turned);
        }
        void next()
        {
            if (m_gap) {
                m_gap = false;
                return;
            }
            if (++m_run == m_store->m_blocks[m_block].runs->size()) {
                ++m_block;
                m_run = 0;
            }
            settleGap();
        }

    private:
        qsizetype base() const { return m_store->m_blocks[m_block].base; }
        const Packed& run() const { return (*m_store->m_blocks[m_block].runs)[m_run]; }
        qsizetype gapStart() const
        {
            return m_run == 0 ? m_store->spanStart(m_block) : base() + (*m_store->m_blocks[m_block].runs)[m_run - 1].end();
        }
        // Whether the piece before the run now is an uncovered stretch of a turned block.
        void settleGap()
        {
            m_gap = !atEnd() && m_store->m_blocks[m_block].turned != 0 && gapStart() < base() + run().start;
        }
        const ColourStore* m_store;
        size_t m_block = 0;
        size_t m_run = 0;
        bool m_gap = false;
    };
};
