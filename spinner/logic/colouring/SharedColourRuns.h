#pragma once

#include "ColourStore.h"

#include <memory>
#include <optional>
#include <unordered_set>

// The colours of an undo snapshot. Taken from the editor they are its colour store itself:
// its blocks are immutable once shared, so taking the colours copies block pointers, and
// snapshots that differ by a keystroke share all but the block it touched. Runs given as a
// list share the blocks they still hold with the colours held before; a list that is not
// normalised (out of order, overlapping, black or empty runs) or reaches beyond 4 G
// characters is kept as it is.
class SharedColourRuns {
public:
    void assign(const ColourStore& colours);
    void assign(const ColourRuns& runs);
    ColourRuns toRuns() const;
    // The colours as a store, unless they are kept as a list.
    const ColourStore* store() const { return m_unpacked ? nullptr : m_store.get(); }

    // Bytes held by blocks not yet in counted, which then holds them too.
    qsizetype memoryBytes(std::unordered_set<const void*>& counted) const;

private:
    static std::shared_ptr<const ColourStore> emptyStore();

    // Shared by the copies of a snapshot: copying one costs a pointer, not the block list.
    std::shared_ptr<const ColourStore> m_store = emptyStore();
    std::optional<ColourRuns> m_unpacked;
};
