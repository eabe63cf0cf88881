#pragma once

#include <QString>

// Where the settings file lives: beside the program when its folder is writable (a
// portable copy), otherwise under the same name in userConfigFolder, since an installed
// program's folder is read-only and every change of a setting would fail. The file is
// read from where it will be written.
QString ShufflerSettingsPath(const QString& programFolder, const QString& userConfigFolder);

// The path for this process: the running executable's folder, else the user's
// configuration folder for Weavecraft. The window and weavecraft-cli share it.
QString DefaultShufflerSettingsPath();
