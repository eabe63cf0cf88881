#pragma once

#include <QString>

// "This article can produce 1,048,576 versions.": how many versions article can give,
// with its digits grouped in threes by commas, so the user knows what count to ask for.
QString VersionCountLine(const QString& article);

// decimal with a comma between groups of three digits from the right.
QString GroupDigits(const QString& decimal);
