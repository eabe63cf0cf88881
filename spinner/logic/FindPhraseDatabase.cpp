#include "FindPhraseDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QStringList PhraseDatabaseCandidates(const QString& programDir)
{
    const QString name = QString::fromLatin1(kPhraseDatabaseName);
    const QString sub = QStringLiteral("loomcraft/") + name;
    const QDir dir(programDir);
    QStringList candidates{dir.filePath(name), QDir::cleanPath(dir.filePath(QStringLiteral("../share/") + sub))};
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString path = QDir::cleanPath(QDir(data).filePath(sub));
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
