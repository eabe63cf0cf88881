#pragma once

#include <QString>

// Where the settings file lives: beside the program when its folder is writable (a
// portable copy), otherwise under the same name in userConfigFolder, since an installed
// program's folder is read-only and every change of a setting would fail. The file is
// read from where it will be written.
QString ShufflerSettingsPath(const QString& programFolder, const QString& userConfigFolder);

// The file whose values the settings start from: settingsPath (where they are written) once
// it exists; before that, a file under the same name in the program's folder, which an
// installed program's read-only folder may hold as every user's starting values.
QString ShufflerSettingsToRead(const QString& settingsPath, const QString& programFolder);

// The path for this process: the running executable's folder, else the user's
// configuration folder for Weavecraft. The window and weavecraft-cli share it.
QString DefaultShufflerSettingsPath();
QString DefaultShufflerSettingsToRead();
