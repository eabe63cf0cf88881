#include "MultipleSpin.h"

#include "DistinctVersions.h"
#include "FileSystemName.h"
#include "FolderRunLock.h"
#include "GenerateVersions.h"
#include "OutputPath.h"
#include "RandomSource.h"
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
    GenerateVersions(article, count, random, generated, events.letEventsThrough, maxSimilarity);

    const QStringList& versions = generated.versions();
    for (qsizetype i = 1; i <= versions.size(); ++i) {
        const Status written =
            WriteVersionFile(MultipleSpinOutputPath(outputFolder, articleName, i), versions.at(i - 1));
        if (!written)
            return Expected<qsizetype>::failure(written.error());
        SetStatus(events, QStringLiteral("Generating article#") + QString::number(i));
    }
    SetStatus(events, QStringLiteral("Generated ") + QString::number(versions.size())
                          + QStringLiteral(" new articles"));
    return versions.size();
}
