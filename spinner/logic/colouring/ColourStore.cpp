#include "ColourStore.h"

#include "ColourDiff.h"

#include <optional>
#include "SharedPieces.h"

#include <algorithm>
#include <limits>

namespace {

constexpr qsizetype kMaxPacked = std::numeric_limits<quint32>::max();

qsizetype endOf(const ColourRun& run) { return run.start + run.length; }

// Appends a run, joining it to the last one when they touch and agree.
void join(ColourRuns& out, qsizetype start, qsizetype length, quint32 colour)
{
    if (!out.empty() && endOf(out.back()) == start && out.back().colour == colour)
        out.back().length += length;
    else
        out.push_back({start, length, colour});
}

} // namespace

ColourStore::ColourStore(const ColourRuns& runs)
{
    std::vector<Block> blocks;
    appendBlocks(blocks, IsNormalisedColourRuns(runs) ? runs : NormalisedColourRuns(runs));
    m_blocks = ColourBlockTable(std::move(blocks));
}

ColourStore ColourStore::fromRuns(const std::function<void(const RunSink&)>& produce)
{
    ColourStore store;
    std::vector<Block> blocks;
    store.appendBlocksFrom(blocks, [&](auto add) {
        // Each run waits for the next, which may carry it on.
        std::optional<ColourRun> held;
        produce([&](const ColourRuns& runs) {
            for (const ColourRun& run : runs) {
                if (run.colour == 0 || run.length <= 0)
                    continue;
                if (held && held->start + held->length == run.start && held->colour == run.colour) {
                    held->length += run.length;
                    continue;
                }
                if (held)
                    add(held->start, held->length, held->colour);
                held = run;
            }
        });
        if (held)
            add(held->start, held->length, held->colour);
    });
    store.m_blocks = ColourBlockTable(std::move(blocks));
    return store;
}

namespace {

quint64 mix(quint64 h, quint64 v)
{
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}

// Whether a block may end before a run, by the run and the one before it alone (not by
// where they lie), so that the same runs are cut alike wherever a rebuilt stretch starts.
bool isCutBefore(const ColourRun& previous, qsizetype previousEnd, const ColourRun& run)
{
    quint64 h = mix(quint64(run.start - previousEnd), quint64(run.length));
    h = mix(h, quint64(run.colour) << 32 | previous.colour);
    return (h >> 40) % (ColourStore::BlockRuns / 2) == 0;
}

} // namespace

void ColourStore::appendBlocks(std::vector<Block>& into, const ColourRuns& absolute) const
{
    appendBlocksFrom(into, [&](auto add) {
        for (const ColourRun& run : absolute)
            add(run.start, run.length, run.colour);
    });
}

template <typename Feed>
void ColourStore::appendBlocksFrom(std::vector<Block>& into, Feed feed) const
{
    // A block holds at least a quarter of the most, unless the runs end, and ends where
    // the runs say it may (about every half of the most) or when full. A block also ends
    // where its runs would lie too far from its base for 32 bits; a run too long for them
    // is kept in pieces.
    thread_local ColourRuns pending;
    pending.clear();
    pending.reserve(BlockRuns);
    qsizetype previousEnd = 0;
    ColourRun previous;
    auto add = [&](qsizetype start, qsizetype length, quint32 colour) {
        const ColourRun run{start, length, colour};
        if (!pending.empty()
            && (pending.size() >= BlockRuns || start - pending.front().start > kMaxPacked
                || (pending.size() >= BlockRuns / 4 && isCutBefore(previous, previousEnd, run)))) {
            into.push_back(makeBlock(pending.data(), pending.data() + pending.size()));
            pending.clear();
        }
        pending.push_back(run);
        previous = run;
        previousEnd = start + length;
    };
    feed([&](qsizetype start, qsizetype length, quint32 colour) {
        for (qsizetype at = start; at < start + length; at += kMaxPacked)
            add(at, std::min(kMaxPacked, start + length - at), colour);
    });
    if (!pending.empty())
        into.push_back(makeBlock(pending.data(), pending.data() + pending.size()));
    pending.clear();
}

ColourStore::Block ColourStore::makeBlock(const ColourRun* from, const ColourRun* to) const
{
    const qsizetype base = from->start;
    quint64 hash = quint64(to - from);
    for (const ColourRun* run = from; run != to; ++run)
        hash = mix(mix(hash, quint64(run->start - base)), quint64(run->length) << 24 ^ run->colour);
    auto same = [&](const std::vector<Packed>& runs) {
        if (runs.size() != size_t(to - from))
            return false;
        for (size_t k = 0; k < runs.size(); ++k) {
            const Packed& packed = runs[k];
            const ColourRun& run = from[k];
            if (qsizetype(packed.start) != run.start - base || qsizetype(packed.length) != run.length
                || packed.colour != run.colour)
                return false;
        }
        return true;
    };
    if (!m_known)
        m_known = std::make_shared<Known>();
    const std::lock_guard<std::mutex> guard(m_known->lock);
    auto& known = m_known->blocks;
    const auto [first, last] = known.equal_range(size_t(hash));
    for (auto it = first; it != last; ++it) {
        if (BlockRuns_ held = it->second.lock(); held && same(*held))
            return {base, std::move(held)};
    }
    auto runs = std::make_shared<std::vector<Packed>>();
    runs->reserve(size_t(to - from));
    for (const ColourRun* run = from; run != to; ++run)
        runs->push_back({quint32(run->start - base), quint32(run->length), run->colour});
    if (known.size() >= m_known->sweepAt) {
        std::erase_if(known, [](const auto& entry) { return entry.second.expired(); });
        m_known->sweepAt = std::max<size_t>(4096, 2 * known.size());
    }
    known.emplace(size_t(hash), runs);
    return {base, std::move(runs)};
}

void ColourStore::assignSharing(const ColourRuns& runs)
{
    // A block holds the runs at an index when they are its runs moved by one distance.
    std::vector<Block> blocks = m_blocks.toVector();
    RebuildPieces(
        blocks, qsizetype(runs.size()), qsizetype(BlockRuns),
        [](const Block& block) { return qsizetype(block.runs->size()); },
        [&](const Block& block, qsizetype at) {
            if (block.turned != 0)
                return false;
            const qsizetype base = runs[size_t(at)].start - block.runs->front().start;
            for (size_t k = 0; k < block.runs->size(); ++k) {
                const Packed& run = (*block.runs)[k];
                if (runs[size_t(at) + k] != ColourRun{base + run.start, run.length, run.colour})
                    return false;
            }
            return true;
        },
        [&](qsizetype at, qsizetype count) { return makeBlock(runs.data() + at, runs.data() + at + count); });
    size_t at = 0;
    for (Block& block : blocks) {
        block.base = runs[at].start - block.runs->front().start;
        at += block.runs->size();
    }
    m_blocks = ColourBlockTable(std::move(blocks));
}

ColourStore::Reader::Reader(const ColourStore& store, qsizetype from)
    : m_store(&store), m_block(store.blockAfter(from))
{
    if (atEnd())
        return;
    const auto block = store.m_blocks[m_block];
    m_run = size_t(std::partition_point(block.runs->begin(), block.runs->end(),
                                        [&](const Packed& r) { return block.base + r.end() <= from; })
                   - block.runs->begin());
    settleGap();
    if (m_gap && base() + run().start <= from)
        m_gap = false;
}

quint32 ColourStore::turnedColour(quint32 c, qint32 turned) const
{
    const std::vector<quint32>& colours = *m_depthColours;
    qsizetype depth = 0;
    if (c != 0) {
        const auto it = std::find(colours.begin(), colours.end(), c);
        if (it == colours.end())
            return c;
        depth = qsizetype(it - colours.begin()) + 1;
    }
    depth += turned;
    return depth <= 0 ? 0 : colours[size_t((depth - 1) % qsizetype(colours.size()))];
}

template <typename Piece>
void ColourStore::forEachPiece(size_t b, Piece piece) const
{
    const auto block = m_blocks[b];
    if (block.turned == 0) {
        for (const Packed& run : *block.runs)
            piece(block.base + run.start, block.base + run.end(), run.colour);
        return;
    }
    qsizetype at = spanStart(b);
    const quint32 uncovered = turnedColour(0, block.turned);
    for (const Packed& run : *block.runs) {
        const qsizetype start = block.base + run.start;
        if (at < start)
            piece(at, start, uncovered);
        at = block.base + run.end();
        piece(start, at, turnedColour(run.colour, block.turned));
    }
}

size_t ColourStore::blockAfter(qsizetype position) const
{
    return m_blocks.partitionPoint([&](const auto& b) { return b.end() <= position; });
}

size_t ColourStore::blockEndingAfter(size_t first, qsizetype to) const
{
    return std::max(first, m_blocks.partitionPoint([&](const auto& b) { return b.end() <= to; }));
}

ColourRuns ColourStore::runs() const
{
    ColourRuns out;
    out.reserve(runCount());
    for (size_t b = 0; b < m_blocks.size(); ++b)
        forEachPiece(b, [&](qsizetype start, qsizetype end, quint32 colour) {
            if (colour != 0)
                join(out, start, end - start, colour);
        });
    return out;
}

ColourRuns ColourStore::runsIn(qsizetype from, qsizetype to) const
{
    ColourRuns out;
    runsIn(from, to, out);
    return out;
}

void ColourStore::releaseScratch(ColourRuns& scratch)
{
    scratch.clear();
    if (scratch.capacity() > KeptScratchRuns)
        ColourRuns().swap(scratch);
}

void ColourStore::runsIn(qsizetype from, qsizetype to, ColourRuns& out) const
{
    out.clear();
    const size_t firstBlock = blockAfter(from);
    size_t lastBlock = firstBlock;
    size_t count = 0;
    while (lastBlock < m_blocks.size() && spanStart(lastBlock) < to)
        count += m_blocks[lastBlock++].runs->size();
    out.reserve(count);
    for (size_t b = firstBlock; b < lastBlock; ++b) {
        const auto block = m_blocks[b];
        if (block.turned != 0) {
            forEachPiece(b, [&](qsizetype start, qsizetype end, quint32 colour) {
                start = std::max(from, start);
                end = std::min(to, end);
                if (start < end && colour != 0)
                    join(out, start, end - start, colour);
            });
            continue;
        }
        const auto& runs = *block.runs;
        auto it = b > firstBlock ? runs.begin()
                                 : std::partition_point(runs.begin(), runs.end(), [&](const Packed& r) {
                                       return block.base + r.end() <= from;
                                   });
        for (; it != runs.end() && block.base + it->start < to; ++it) {
            const qsizetype start = std::max(from, block.base + it->start);
            const qsizetype end = std::min(to, block.base + it->end());
            if (start < end)
                join(out, start, end - start, it->colour);
        }
    }
}

quint32 ColourStore::colourAt(qsizetype position) const
{
    const size_t b = blockAfter(position);
    if (b == m_blocks.size() || position < spanStart(b))
        return 0;
    const auto block = m_blocks[b];
    const auto& runs = *block.runs;
    auto it = std::partition_point(runs.begin(), runs.end(),
                                   [&](const Packed& r) { return block.base + r.end() <= position; });
    const bool inRun = it != runs.end() && block.base + it->start <= position;
    if (block.turned != 0)
        return turnedColour(inRun ? it->colour : 0, block.turned);
    return inRun ? it->colour : 0;
}

size_t ColourStore::runCount() const
{
    size_t count = 0;
    for (size_t b = 0; b < m_blocks.size(); ++b)
        count += m_blocks[b].runs->size();
    return count;
}

void ColourStore::splice(qsizetype position, qsizetype removed, const ColourRuns& inserted,
                         qsizetype insertedLength, bool insertedNormalised)
{
    const qsizetype removedEnd = position + removed;
    const qsizetype shift = insertedLength - removed;
    const bool clean = insertedNormalised || IsNormalisedColourRuns(inserted);
    const ColourRuns normalised = clean ? ColourRuns() : NormalisedColourRuns(inserted);
    const ColourRuns& added = clean ? inserted : normalised;

    // The blocks whose runs overlap or touch the edit: only they can change.
    size_t first = m_blocks.partitionPoint([&](const auto& b) { return b.end() < position; });
    // A turned block colours from where the one before it ends, so one whose characters
    // the edit reaches is made again, and the blocks made end where the old ones did.
    size_t last = first;
    while (last < m_blocks.size() && spanStart(last) <= removedEnd)
        ++last;
    if (first == last && !added.empty()) {
        // New runs in a gap between blocks go to a neighbour.
        if (first > 0)
            --first;
        else if (last < m_blocks.size())
            ++last;
    }
    // A small piece takes in its next neighbour, so that blocks stay large.
    size_t held = 0;
    for (size_t b = first; b < last; ++b)
        held += m_blocks[b].runs->size();
    while (first < last && held < BlockRuns / 4 && last < m_blocks.size())
        held += m_blocks[last++].runs->size();

    m_blocks.moveFrom(last, shift);
    if (first == last && added.empty())
        return;

    // What the blocks held before the edit, the new runs, then what they held after it,
    // moved; in one pass, joined where they touch, straight into the new blocks.
    std::vector<Block> made;
    appendBlocksFrom(made, [&](auto emit) {
        ColourRun pending;
        bool have = false;
        auto join = [&](qsizetype start, qsizetype length, quint32 colour) {
            if (have && endOf(pending) == start && pending.colour == colour) {
                pending.length += length;
                return;
            }
            if (have)
                emit(pending.start, pending.length, pending.colour);
            pending = {start, length, colour};
            have = true;
        };
        for (size_t b = first; b < last; ++b)
            forEachPiece(b, [&](qsizetype start, qsizetype end, quint32 colour) {
                if (start < position && colour != 0)
                    join(start, std::min(position, end) - start, colour);
            });
        for (const ColourRun& run : added) {
            const qsizetype start = std::max(position, run.start);
            const qsizetype end = std::min(position + insertedLength, run.start + run.length);
            if (start < end)
                join(start, end - start, run.colour);
        }
        for (size_t b = first; b < last; ++b) {
            if (m_blocks[b].end() <= removedEnd)
                continue;
            forEachPiece(b, [&](qsizetype start, qsizetype end, quint32 colour) {
                if (end <= removedEnd || colour == 0)
                    return;
                start = std::max(removedEnd, start);
                join(start + shift, end - start, colour);
            });
        }
        if (have)
            emit(pending.start, pending.length, pending.colour);
    });
    m_blocks.replace(first, last, std::move(made));
}

std::pair<qsizetype, qsizetype> ColourStore::differingStretch(const ColourStore& other,
                                                              qsizetype size, qsizetype otherSize) const
{
    const size_t count = std::min(m_blocks.size(), other.m_blocks.size());
    size_t front = 0;
    while (front < count && m_blocks[front].runs == other.m_blocks[front].runs
           && m_blocks[front].base == other.m_blocks[front].base
           && m_blocks[front].turned == other.m_blocks[front].turned)
        ++front;
    size_t back = 0;
    while (back < count - front) {
        const auto mine = m_blocks[m_blocks.size() - 1 - back];
        const auto theirs = other.m_blocks[other.m_blocks.size() - 1 - back];
        if (mine.runs != theirs.runs || size - mine.base != otherSize - theirs.base || mine.turned != theirs.turned)
            break;
        ++back;
    }
    const qsizetype from = front == 0 ? 0 : m_blocks[front - 1].end();
    const qsizetype to = back == 0 ? size : m_blocks[m_blocks.size() - back].start();
    return {from, std::max(from, to)};
}

qsizetype ColourStore::memoryBytes(std::unordered_set<const void*>& counted) const
{
    return m_blocks.memoryBytes(counted);
}

bool operator==(const ColourStore& a, const ColourStore& b)
{
    return a.runs() == b.runs();
}

std::pair<qsizetype, qsizetype> ColourStore::wholeBlocksIn(qsizetype from, qsizetype to, qint32 steps) const
{
    // Block b covers [end of b - 1, end of b) once turned.
    auto endBefore = [this](size_t b) { return b == 0 ? qsizetype(0) : m_blocks[b - 1].end(); };
    size_t first = blockAfter(from);
    while (first < m_blocks.size() && endBefore(first) < from)
        ++first;
    size_t last = blockEndingAfter(first, to);
    while (first < last && m_blocks[first].turned + steps < 0)
        ++first;
    while (first < last && m_blocks[last - 1].turned + steps < 0)
        --last;
    if (first == last)
        return {from, from};
    return {endBefore(first), m_blocks[last - 1].end()};
}

bool ColourStore::canShiftDepths(qsizetype from, qsizetype to, qint32 steps,
                                 const std::vector<quint32>& depthColours) const
{
    if (from >= to || depthColours.empty())
        return false;
    const size_t first = blockAfter(from);
    const size_t last = blockEndingAfter(first, to);
    if (first < last && m_blocks.leastTurned(first, last) + steps < 0)
        return false;
    // Blocks turned by another palette cannot be read by this one.
    return !m_blocks.anyTurned() || !m_depthColours || *m_depthColours == depthColours;
}

bool ColourStore::shiftDepths(qsizetype from, qsizetype to, qint32 steps, const std::vector<quint32>& depthColours)
{
    if (wholeBlocksIn(from, to, steps) != std::pair{from, to} || !canShiftDepths(from, to, steps, depthColours))
        return false;
    if (!m_depthColours || *m_depthColours != depthColours)
        m_depthColours = std::make_shared<const std::vector<quint32>>(depthColours);
    const size_t first = blockAfter(from);
    const size_t last = blockEndingAfter(first, to);
    m_blocks.turn(first, last, steps);
    return true;
}
