#include "OpenFolderInShell.h"

#include "ShellService.h"

#include <QDir>

bool OpenFolderInShell(ShellService& shell, const QString& path)
{
    return shell.openFolder(path);
}

QString NoFileManagerMessage(const QString& folder)
{
    return QStringLiteral("No file manager could be started to show your Output Folder. Your articles are in:\r\n")
        + QDir::toNativeSeparators(folder);
}
