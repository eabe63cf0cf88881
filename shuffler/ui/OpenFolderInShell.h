#pragma once

#include <QString>

class ShellService;

// Shows path in the desktop's file manager; false when no file manager could be started.
bool OpenFolderInShell(ShellService& shell, const QString& path);

// What the window says when no file manager could show folder: where to find it by hand.
QString NoFileManagerMessage(const QString& folder);
