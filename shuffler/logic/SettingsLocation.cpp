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

QString ShufflerSettingsToRead(const QString& settingsPath, const QString& programFolder)
{
    if (QFileInfo::exists(settingsPath))
        return settingsPath;
    const QString shipped = QDir(programFolder).filePath(QString::fromLatin1(kShufflerSettingsFileName));
    return QFileInfo::exists(shipped) ? shipped : settingsPath;
}

namespace {

QString userConfigFolder()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("Weavecraft"));
}

} // namespace

QString DefaultShufflerSettingsPath()
{
    return ShufflerSettingsPath(QCoreApplication::applicationDirPath(), userConfigFolder());
}

QString DefaultShufflerSettingsToRead()
{
    return ShufflerSettingsToRead(DefaultShufflerSettingsPath(), QCoreApplication::applicationDirPath());
}
