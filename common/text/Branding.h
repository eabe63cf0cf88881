#pragma once

#include "Expected.h"

#include <QString>

#include <optional>

// The branding caption from "settings.dat" in folder: nothing when the file is absent,
// the text between "<ApplicationName>" and "</ApplicationName>" exactly as written
// (empty when a tag is missing), or the reason the file could not be read.
Expected<std::optional<QString>> ReadBrandingCaption(const QString& folder);

inline constexpr auto kBrandingFileName = "settings.dat";
