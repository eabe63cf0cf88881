#include "GenerateVersions.h"

#include "SpinCount.h"
#include "SpinResolver.h"
#include "TrimText.h"

#include <limits>

namespace {

// How many versions text can produce, or the largest qsizetype when that exceeds it.
qsizetype VersionLimit(const QString& text)
{
    const QString count = CountSpinVersions(text);
    bool ok = false;
    const qlonglong limit = count.size() <= 18 ? count.toLongLong(&ok) : 0;
    return ok ? qsizetype(limit) : std::numeric_limits<qsizetype>::max();
}

} // namespace

VersionsEnd DrawVersions(const QString& text, qsizetype count, RandomSource& random,
                         DistinctVersions& kept, const VersionDrawHooks& hooks, int maxSimilarity)
{
    if (IsBlankText(text))
        return VersionsEnd::SlotsUsed;
    const qsizetype limit = VersionLimit(text);
    SimilarityGuard guard(maxSimilarity);
    for (const QString& version : kept.versions())
        guard.keep(version);
    int failedInARow = 0;
    for (qsizetype slot = 0; slot < count; ++slot) {
        if (kept.size() >= limit)
            return VersionsEnd::AllVersions;
        if (failedInARow >= kFailedSlotsBeforeGivingUp)
            return VersionsEnd::Unlikely;
        if (hooks.stopRequested && hooks.stopRequested())
            return VersionsEnd::Stopped;
        bool found = false;
        for (int attempt = 0; attempt < kAttemptsPerSlot && !found; ++attempt) {
            const QString version = ResolveSpinText(text, random);
            if (hooks.letEventsThrough)
                hooks.letEventsThrough();
            // Without a limit the one lookup decides; with one, an equal version is refused
            // before its shingles are worked out.
            found = !guard.isActive()
                ? kept.insert(version)
                : !kept.contains(version) && guard.tryKeep(version) && kept.insert(version);
        }
        failedInARow = found ? 0 : failedInARow + 1;
        if (found && hooks.onKept && !hooks.onKept(kept.versions().last()))
            return VersionsEnd::Refused;
    }
    return kept.size() >= limit ? VersionsEnd::AllVersions : VersionsEnd::SlotsUsed;
}

void GenerateVersions(const QString& text, qsizetype count, RandomSource& random,
                      DistinctVersions& kept, const std::function<void()>& letEventsThrough,
                      int maxSimilarity)
{
    DrawVersions(text, count, random, kept, {letEventsThrough, {}, {}}, maxSimilarity);
}
