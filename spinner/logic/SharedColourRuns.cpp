#include "SharedColourRuns.h"

#include "SharedPieces.h"

#include <limits>

std::optional<SharedColourRuns::PackedRun> SharedColourRuns::pack(const ColourRuns& runs, size_t i)
{
    constexpr qsizetype Max = std::numeric_limits<quint32>::max();
    const ColourRun& run = runs[i];
    const qsizetype step = run.start - (i == 0 ? 0 : runs[i - 1].start);
    if (step < 0 || step > Max || run.length < 0 || run.length > Max)
        return std::nullopt;
    return PackedRun{quint32(step), quint32(run.length), run.colour};
}

void SharedColourRuns::assign(const ColourRuns& runs)
{
    for (size_t i = 0; i < runs.size(); ++i) {
        if (!pack(runs, i)) {
            m_blocks.clear();
            m_count = 0;
            m_unpacked = runs;
            return;
        }
    }
    m_unpacked.reset();
    RebuildPieces(
        m_blocks, qsizetype(runs.size()), BlockLength,
        [](const Block& block) { return qsizetype(block->size()); },
        [&](const Block& block, qsizetype at) {
            for (size_t k = 0; k < block->size(); ++k)
                if ((*block)[k] != *pack(runs, size_t(at) + k))
                    return false;
            return true;
        },
        [&](qsizetype at, qsizetype count) {
            auto block = std::make_shared<std::vector<PackedRun>>();
            block->reserve(size_t(count));
            for (qsizetype k = 0; k < count; ++k)
                block->push_back(*pack(runs, size_t(at + k)));
            return Block(std::move(block));
        });
    m_count = runs.size();
}

ColourRuns SharedColourRuns::toRuns() const
{
    if (m_unpacked)
        return *m_unpacked;
    ColourRuns runs;
    runs.reserve(m_count);
    qsizetype start = 0;
    for (const Block& block : m_blocks) {
        for (const PackedRun& packed : *block) {
            start += packed.step;
            runs.push_back({start, qsizetype(packed.length), packed.colour});
        }
    }
    return runs;
}

qsizetype SharedColourRuns::memoryBytes(std::unordered_set<const void*>& counted) const
{
    qsizetype bytes = qsizetype(m_blocks.capacity() * sizeof(Block));
    if (m_unpacked)
        bytes += qsizetype(m_unpacked->capacity() * sizeof(ColourRun));
    for (const Block& block : m_blocks)
        if (counted.insert(block.get()).second)
            bytes += qsizetype(sizeof(std::vector<PackedRun>) + block->capacity() * sizeof(PackedRun));
    return bytes;
}
