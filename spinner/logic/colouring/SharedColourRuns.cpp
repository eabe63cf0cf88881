#include "SharedColourRuns.h"

#include "ColourDiff.h"

#include <limits>

namespace {

// Whether the runs can share blocks: normalised, and no run, nor the step from one run's
// start to the next, beyond 4 G characters.
bool sharable(const ColourRuns& runs)
{
    constexpr qsizetype Max = std::numeric_limits<quint32>::max();
    for (size_t i = 0; i < runs.size(); ++i)
        if (runs[i].length > Max || (i > 0 && runs[i].start - runs[i - 1].start > Max))
            return false;
    return IsNormalisedColourRuns(runs);
}

} // namespace

std::shared_ptr<const ColourStore> SharedColourRuns::emptyStore()
{
    static const auto empty = std::make_shared<const ColourStore>();
    return empty;
}

void SharedColourRuns::assign(const ColourStore& colours)
{
    m_unpacked.reset();
    m_store = std::make_shared<const ColourStore>(colours);
}

void SharedColourRuns::assign(const ColourRuns& runs)
{
    if (!sharable(runs)) {
        m_store = emptyStore();
        m_unpacked = runs;
        return;
    }
    m_unpacked.reset();
    auto store = std::make_shared<ColourStore>(*m_store);
    store->assignSharing(runs);
    m_store = std::move(store);
}

ColourRuns SharedColourRuns::toRuns() const
{
    return m_unpacked ? *m_unpacked : m_store->runs();
}

qsizetype SharedColourRuns::memoryBytes(std::unordered_set<const void*>& counted) const
{
    qsizetype bytes = counted.insert(m_store.get()).second ? m_store->memoryBytes(counted) : 0;
    if (m_unpacked)
        bytes += qsizetype(m_unpacked->capacity() * sizeof(ColourRun));
    return bytes;
}
