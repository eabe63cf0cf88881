#include "FindPhraseDatabase.h"

#include "DataFiles.h"

#include <QDir>
#include <QFileInfo>

QStringList PhraseDatabaseCandidates(const QString& programDir)
{
    const QString name = QString::fromLatin1(kPhraseDatabaseName);
    const QDir dir(programDir);
    QStringList candidates{QDir::cleanPath(dir.filePath(name)),
                           QDir::cleanPath(dir.filePath(QStringLiteral("../share/wordloom/") + name))};
    for (const QString& folder : DataFolders()) {
        const QString path = QDir::cleanPath(QDir(folder).filePath(name));
        if (!candidates.contains(path))
            candidates.append(path);
    }
    return candidates;
}

QString FindPhraseDatabase(const QString& programDir)
{
    for (const QString& path : PhraseDatabaseCandidates(programDir))
        if (QFileInfo(path).isFile())
            return path;
    return {};
}
