#pragma once

#include "ColourRun.h"

#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

// Colour runs kept in blocks that copies share, each run stored against the start of the
// run before it: typing a letter changes the length of one run and the distance to the
// next, so snapshots that differ by a keystroke share all but one block. Runs that do not
// fit that form (out of order, or beyond 4 G characters) are kept as they are.
class SharedColourRuns {
public:
    // Becomes runs, keeping the leading and trailing blocks that runs still holds.
    void assign(const ColourRuns& runs);
    ColourRuns toRuns() const;

    // Bytes held by blocks not yet in counted, which then holds them too.
    qsizetype memoryBytes(std::unordered_set<const void*>& counted) const;

    static constexpr qsizetype BlockLength = 512;

private:
    struct PackedRun {
        quint32 step; // start minus the previous run's start (the first run's start)
        quint32 length;
        quint32 colour;
        friend bool operator==(const PackedRun&, const PackedRun&) = default;
    };
    using Block = std::shared_ptr<const std::vector<PackedRun>>;

    static std::optional<PackedRun> pack(const ColourRuns& runs, size_t i);

    std::vector<Block> m_blocks;
    size_t m_count = 0;
    std::optional<ColourRuns> m_unpacked;
};
