#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

// A run in a block of a colour store, its start counted from the block's base.
struct ColourPacked {
    quint32 start;
    quint32 length;
    quint32 colour;
    qsizetype end() const { return qsizetype(start) + qsizetype(length); }
};

// A block of a colour store: up to a thousand runs from a base, shared by the copies of the
// store that hold it.
struct ColourBlock {
    qsizetype base = 0;
    std::shared_ptr<const std::vector<ColourPacked>> runs; // never empty
    // Depths its colours are turned on; when not 0 the block also colours the characters
    // between the block before it and its first run, and between its runs.
    qint32 turned = 0;
    qsizetype start() const { return base + runs->front().start; }
    qsizetype end() const { return base + runs->back().end(); }
};
