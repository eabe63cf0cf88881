#pragma once

#include <QtGlobal>

#include <vector>

// A stretch of the article in one colour. Positions count a CR LF line break as two.
// Colours are red + green * 256 + blue * 65536; 0 is black.
struct ColourRun {
    qsizetype start = 0;
    qsizetype length = 0;
    quint32 colour = 0;

    friend bool operator==(const ColourRun&, const ColourRun&) = default;
};

// Runs sorted by start, not overlapping; characters outside every run are black.
using ColourRuns = std::vector<ColourRun>;
