#pragma once

#include <QString>

class ShellService;

// Shows path in the desktop's file manager. Whether the file manager could open it is not
// reported.
void OpenFolderInShell(ShellService& shell, const QString& path);
