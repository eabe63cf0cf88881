#pragma once

#include <QGlyphRun>
#include <QList>

#include <unordered_map>

class QTextLayout;
class QTextLine;

// The glyphs of pieces of laid out lines, kept from one paint to the next: a recolouring
// paints the same pieces of the same lines again in other colours, and asking the layout
// for a piece's glyphs walks its whole line each time. A piece is asked again when its
// block's text, its line or the line's measures have changed.
class GlyphRunCache {
public:
    // The glyphs of the line's characters [from, from + length), the block at revision.
    const QList<QGlyphRun>& glyphRuns(const QTextLayout* layout, int revision, const QTextLine& line, int from,
                                      int length);
    // After each paint: pieces not painted lately are let go once there are many.
    void endPaint();

private:
    struct Key {
        const QTextLayout* layout;
        int line;
        int from;
        int length;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Entry {
        int revision = 0;
        int textStart = 0;
        int textLength = 0;
        qreal width = 0;
        qreal height = 0;
        qreal x = 0;
        quint64 paintedIn = 0;
        QList<QGlyphRun> runs;
    };

    std::unordered_map<Key, Entry, KeyHash> m_entries;
    quint64 m_paint = 1;
};
