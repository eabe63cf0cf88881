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

void GenerateVersions(const QString& text, qsizetype count, RandomSource& random,
                      DistinctVersions& kept, const std::function<void()>& letEventsThrough,
                      int maxSimilarity)
{
    if (IsBlankText(text))
        return;
    const qsizetype limit = VersionLimit(text);
    SimilarityGuard guard(maxSimilarity);
    for (const QString& version : kept.versions())
        guard.keep(version);
    for (qsizetype slot = 0; slot < count && kept.size() < limit; ++slot) {
        for (int attempt = 0; attempt < kAttemptsPerSlot; ++attempt) {
            const QString version = ResolveSpinText(text, random);
            if (letEventsThrough)
                letEventsThrough();
            // Without a limit the one lookup decides; with one, an equal version is refused
            // before its shingles are worked out.
            if (!guard.isActive() ? kept.insert(version)
                                  : !kept.contains(version) && guard.tryKeep(version) && kept.insert(version))
                break;
        }
    }
}
