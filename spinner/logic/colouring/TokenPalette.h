#pragma once

#include <QStringList>
#include <QtGlobal>

// The highlight colours of spin tokens by nesting depth: entry 0 is depth 1, ...,
// entry 7 depth 8. Eight colour strings of six hexadecimal digits, in this order:
// "078b1d", "8313a4", "0e8098", "835e06", "51b9f4", "BB0000", "00BB00", "0000BB".
QStringList MakeTokenPalette();

// The colour value for a nesting depth of 1 or more. Depths beyond the palette repeat it
// from its first entry (depth 9 takes the colour of depth 1, and so on); a depth below 1
// or an empty palette gives black.
quint32 TokenDepthColour(const QStringList& palette, qsizetype depth);
