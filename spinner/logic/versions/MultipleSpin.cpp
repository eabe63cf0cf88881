#include "MultipleSpin.h"

#include "DistinctVersions.h"
#include "FileSystemName.h"
#include "FolderRunLock.h"
#include "GenerateVersions.h"
#include "OutputPath.h"
#include "RandomSource.h"
#include "RunProgress.h"
#include "TextCodec.h"
#include "TextFile.h"
#include "TrimText.h"

namespace {

void SetStatus(const MultipleSpinEvents& events, const QString& text)
{
    if (events.setStatus)
        events.setStatus(text);
    if (events.letEventsThrough)
        events.letEventsThrough();
}

} // namespace

Status CheckMultipleSpinFields(const QString& articleName, const QString& outputFolder)
{
    // The name is a file name: with a path separator the files would land outside the folder.
    if (IsBlankText(articleName) || articleName.contains(u'/'))
        return Status::failure(QString::fromLatin1(kInvalidArticleNameMessage));
    const QString folder = TrimText(outputFolder);
    if (!IsExistingFolder(folder))
        return Status::failure(QString::fromLatin1(kInvalidOutputFolderMessage));
    return Status::success();
}

Status WriteVersionFile(const QString& path, const QString& version)
{
    const qsizetype nul = version.indexOf(QChar(u'\0'));
    const QByteArray bytes = EncodeText(JoinLinesCrLf(nul < 0 ? version : version.left(nul)));
    // Not synced to the disk after each file: a run writes up to 100,000 of them.
    return WriteBytesReplacing(path, bytes);
}

QString MultipleSpinFinalStatus(qsizetype written, qsizetype asked, VersionsEnd end,
                                int maxSimilarity)
{
    const QString count = RunProgress::countText(written);
    if (end == VersionsEnd::Stopped)
        return QStringLiteral("Stopped: %1 of %2 articles written.")
            .arg(count, RunProgress::countText(asked));
    if (written >= asked)
        return QStringLiteral("Generated ") + QString::number(written) + QStringLiteral(" new articles");
    const QString generated =
        QStringLiteral("Generated %1 of %2 articles: ").arg(count, RunProgress::countText(asked));
    const bool guarded = maxSimilarity < kMultipleSpinNoSimilarityLimit;
    if (end == VersionsEnd::AllVersions)
        return generated
            + (written == 1 ? QStringLiteral("the article has only 1 version.")
                            : QStringLiteral("the article has only %1 versions.").arg(count));
    if (end == VersionsEnd::Unlikely)
        return generated
            + (guarded ? QStringLiteral("no other version is at most %1% alike to those kept.")
                             .arg(maxSimilarity)
                       : QStringLiteral("no new version turned up in %1 draws in a row.")
                             .arg(RunProgress::countText(kFailedSlotsBeforeGivingUp * kAttemptsPerSlot)));
    const QString missed = RunProgress::countText(asked - written);
    return generated
        + (guarded ? QStringLiteral("for %1 of them %2 draws found no other version at most %3% "
                                    "alike to those kept.")
                         .arg(missed)
                         .arg(kAttemptsPerSlot)
                         .arg(maxSimilarity)
                   : QStringLiteral("for %1 of them %2 draws found no new version.")
                         .arg(missed)
                         .arg(kAttemptsPerSlot));
}

Expected<qsizetype> GenerateArticles(const QString& article, const QString& articleName,
                                     const QString& outputFolder, qsizetype count,
                                     RandomSource& random, DistinctVersions& generated,
                                     const MultipleSpinEvents& events, int maxSimilarity)
{
    generated.clear();
    // A second run into the folder at the same time would mix its files with these.
    FolderRunLock lock;
    if (const Status taken = lock.take(outputFolder); !taken)
        return Expected<qsizetype>::failure(taken.error());
    SetStatus(events, QStringLiteral("Generating new articles..."));
    random.Reseed();
    if (events.progress)
        events.progress(0, count);

    // Each version is written as soon as it is kept, so a run stopped half-way leaves the
    // files of the versions drawn so far; the random draws are those of drawing them all first.
    qsizetype written = 0;
    Status failure = Status::success();
    const auto write = [&](const QString& version) {
        failure = WriteVersionFile(MultipleSpinOutputPath(outputFolder, articleName, written + 1), version);
        if (!failure)
            return false;
        ++written;
        SetStatus(events, QStringLiteral("Generating article#") + QString::number(written));
        if (events.progress)
            events.progress(written, count);
        return true;
    };
    const VersionsEnd end = DrawVersions(
        article, count, random, generated, {events.letEventsThrough, events.stopRequested, write},
        maxSimilarity);
    if (!failure)
        return Expected<qsizetype>::failure(failure.error());
    SetStatus(events, MultipleSpinFinalStatus(written, count, end, maxSimilarity));
    return written;
}
