#pragma once

#include "Expected.h"
#include "ShufflerSettings.h"

#include <QString>

#include <optional>

inline constexpr auto kShufflerSettingsFileName = "sufflesett.dat";

// The file's text: one "<%%Key%%>value<%%/Key%%>" line per setting in record order, each
// followed by CR LF; booleans as "-1" and "0", text values raw.
QString FormatShufflerSettings(const ShufflerSettings& settings);

// Reads the settings out of a file's text (lines already joined with CR LF). Keys are
// looked for in record order on one working text that moves past every entry found, so an
// entry standing before one already read is not found. A value that does not convert
// gives that key's fallback; a missing text value is empty. Nothing is clamped here.
ShufflerSettings ParseShufflerSettings(const QString& fileText);

// The built-in defaults when the file does not exist, otherwise the file as parsed.
Expected<ShufflerSettings> ReadShufflerSettings(const QString& path);

// Replaces the file, creating its folder when needed.
Status WriteShufflerSettings(const QString& path, const ShufflerSettings& settings);

// Conversions of stored values. Integers: optional leading blanks, optional sign, then
// decimal digits, or hexadecimal after "$" or "0x", within 32 bits. Booleans: any number
// (fraction and exponent allowed) is true unless zero, else "True"/"False" in any case.
std::optional<qint32> ParseSettingInteger(const QString& value);
std::optional<bool> ParseSettingBoolean(const QString& value);
