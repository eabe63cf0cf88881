#include "GlyphRunCache.h"

#include <QTextLayout>

#include <functional>

size_t GlyphRunCache::KeyHash::operator()(const Key& key) const
{
    size_t h = std::hash<const void*>()(key.layout);
    for (const int part : {key.line, key.from, key.length})
        h = h * 1000003u ^ std::hash<int>()(part);
    return h;
}

const QList<QGlyphRun>& GlyphRunCache::glyphRuns(const QTextLayout* layout, int revision, const QTextLine& line,
                                                 int from, int length)
{
    Entry& entry = m_entries[Key{layout, line.lineNumber(), from, length}];
    const bool same = entry.paintedIn != 0 && entry.revision == revision && entry.textStart == line.textStart()
        && entry.textLength == line.textLength() && entry.width == line.naturalTextWidth()
        && entry.height == line.height() && entry.x == line.x();
    if (!same) {
        entry.revision = revision;
        entry.textStart = line.textStart();
        entry.textLength = line.textLength();
        entry.width = line.naturalTextWidth();
        entry.height = line.height();
        entry.x = line.x();
        entry.runs = line.glyphRuns(from, length);
    }
    entry.paintedIn = m_paint;
    return entry.runs;
}

void GlyphRunCache::endPaint()
{
    // Pieces of lines that scrolled away or were laid out anew are dropped once there are
    // many, all but those of the last few paints (a caret's blink paints only a few).
    constexpr size_t kMany = 8192;
    constexpr quint64 kRecentPaints = 16;
    if (m_entries.size() > kMany) {
        for (auto it = m_entries.begin(); it != m_entries.end();)
            it = it->second.paintedIn + kRecentPaints > m_paint ? std::next(it) : m_entries.erase(it);
    }
    ++m_paint;
}
