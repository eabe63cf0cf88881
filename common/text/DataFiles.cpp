#include "DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef WORDLOOM_INSTALL_DATA_DIR
#define WORDLOOM_INSTALL_DATA_DIR ""
#endif

QStringList DataFolders()
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    QStringList folders{exeDir, QDir::cleanPath(exeDir + QStringLiteral("/../share/wordloom"))};
    const QString configured = QStringLiteral(WORDLOOM_INSTALL_DATA_DIR);
    if (!configured.isEmpty() && !folders.contains(configured))
        folders.append(configured);
    return folders;
}

QString LocateDataFile(const QString& fileName)
{
    const QStringList folders = DataFolders();
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        if (QFileInfo::exists(path))
            return path;
    }
    return QDir(folders.first()).filePath(fileName);
}
