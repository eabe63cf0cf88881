#pragma once

#include <QString>

// The path an INI settings file is read from and written to: path itself when it is a
// regular file or does not exist yet, otherwise no file at all (an empty path), so that
// the settings read as their defaults and a write fails. A pipe there would block the
// reader, a device might never end, and neither may be replaced by a file.
QString RegularSettingsPath(const QString& path);
