#pragma once

#include <QString>
#include <QtGlobal>

// A colour string of six hexadecimal digits (red, green, blue; either case) as a colour
// value red + green * 256 + blue * 65536. A pair that is not hexadecimal counts as 0.
quint32 HexToColor(const QString& hex);
