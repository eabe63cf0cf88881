#include "OpenFolderInShell.h"

#include "ShellService.h"

void OpenFolderInShell(ShellService& shell, const QString& path)
{
    shell.openFolder(path);
}
