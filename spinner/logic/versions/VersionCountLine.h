#pragma once

#include <QString>

// "This article can produce up to 1,048,576 versions.": how many versions article can give at
// most (equal alternatives can give fewer), so the user knows what count to ask for. Up to
// fifteen digits are grouped in threes by commas; larger counts read in powers of ten with
// three significant digits, "up to 1.05 × 10^91 versions.", so the line keeps its width.
QString VersionCountLine(const QString& article);

// decimal with a comma between groups of three digits from the right.
QString GroupDigits(const QString& decimal);

// decimal (no leading zeros, at least four digits) as "1.05 × 10^91", rounded half up.
QString PowerOfTen(const QString& decimal);
