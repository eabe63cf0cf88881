#include "TokenHighlighter.h"

#include "TokenPalette.h"

#include <algorithm>

namespace {

// Paints ranges over a colour per character; later paint wins, ranges are clipped.
class Canvas {
public:
    Canvas(qsizetype length, const ColourRuns& current) : m_colours(size_t(length), 0)
    {
        for (const ColourRun& run : current)
            paint(run.start, run.start + run.length, run.colour);
    }

    void paint(qsizetype from, qsizetype to, quint32 colour)
    {
        const qsizetype n = qsizetype(m_colours.size());
        from = std::clamp<qsizetype>(from, 0, n);
        to = std::clamp<qsizetype>(to, 0, n);
        if (from < to)
            std::fill(m_colours.begin() + from, m_colours.begin() + to, colour);
    }

    ColourRuns runs() const
    {
        ColourRuns result;
        const qsizetype n = qsizetype(m_colours.size());
        qsizetype i = 0;
        while (i < n) {
            const quint32 colour = m_colours[size_t(i)];
            qsizetype j = i + 1;
            while (j < n && m_colours[size_t(j)] == colour)
                ++j;
            if (colour != 0)
                result.push_back({i, j - i, colour});
            i = j;
        }
        return result;
    }

private:
    std::vector<quint32> m_colours;
};

} // namespace

// The pass walks the text once, brace by brace. A plain run (depth 0) is painted black
// when the next "{" opens a token or the text ends; a token segment (the stretch since the
// last brace, inside a token) is painted in the colour of the depth reached by its last
// character when the next brace is met. This gives each character inside a balanced token
// the colour of its depth, braces that of the token they open or close, and leaves the
// tail of a token that is never closed, and some stretches around unmatched "}", with the
// colours they had. Its quirks are kept on purpose (the segment after a "}" that leaves a
// token open starts one character long, and may reach one character past the next brace;
// the plain run's start moves only when a token closes to depth 0), because users see
// exactly these colours.
ColourRuns HighlightTokenColours(const QString& text, const QStringList& palette,
                                 const ColourRuns& current)
{
    const qsizetype n = text.size();
    Canvas canvas(n, current);

    // The depth colours, looked up once per depth change rather than per character.
    qsizetype depth = 0;
    qsizetype colourDepth = 0;
    quint32 depthColour = 0;

    qsizetype plainStart = 0;
    qsizetype plainLength = 0;
    quint32 colour = 0;
    bool haveSegment = false;
    qsizetype segmentStart = 0;
    qsizetype segmentLength = 0;

    const QChar* chars = text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ch = chars[i].unicode();
        if (ch == u'{') {
            if (depth == 0) {
                if (plainLength > 0)
                    canvas.paint(plainStart, plainStart + plainLength, 0);
            } else if (haveSegment) {
                canvas.paint(segmentStart, segmentStart + segmentLength, colour);
            }
            plainLength = 0;
            ++depth;
            haveSegment = true;
            segmentStart = i;
            segmentLength = 0;
        }
        if (depth > 0) {
            ++segmentLength;
            if (colourDepth != depth) {
                colourDepth = depth;
                depthColour = TokenDepthColour(palette, depth);
            }
            colour = depthColour;
        } else {
            ++plainLength;
        }
        if (ch == u'}') {
            --depth;
            if (haveSegment)
                canvas.paint(segmentStart, segmentStart + segmentLength, colour);
            if (depth == 0) {
                plainStart = i + 1;
            } else {
                haveSegment = true;
                segmentStart = i + 1;
                segmentLength = 1;
            }
        }
    }
    if (plainLength > 0)
        canvas.paint(plainStart, plainStart + plainLength, 0);
    return canvas.runs();
}

quint32 ColourAt(const ColourRuns& runs, qsizetype pos)
{
    auto it = std::upper_bound(runs.begin(), runs.end(), pos,
                               [](qsizetype p, const ColourRun& run) { return p < run.start; });
    if (it == runs.begin())
        return 0;
    --it;
    return pos < it->start + it->length ? it->colour : 0;
}
