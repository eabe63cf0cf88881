#include "SettingsLocation.h"

#include "SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString ShufflerSettingsPath(const QString& programFolder, const QString& userConfigFolder)
{
    const QFileInfo program(programFolder);
    const QString folder = program.isDir() && program.isWritable() ? programFolder : userConfigFolder;
    return QDir(folder).filePath(QString::fromLatin1(kShufflerSettingsFileName));
}

QString DefaultShufflerSettingsPath()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return ShufflerSettingsPath(QCoreApplication::applicationDirPath(),
                                QDir(config).filePath(QStringLiteral("Weavecraft")));
}
