#pragma once

#include "RunStack.h"
#include "SpinVersionLengths.h"
#include "UnclosedBraceScan.h"

#include <QStringView>

#include <algorithm>
#include <limits>

// MeasureSpinVersions on a text read in pieces, after an UnclosedBraceScan of the same text
// has told which braces never close (those are text, as are their bars): the open tokens
// are kept as four numbers each, runs of equal ones as one entry, never the text.
class SpinLengthsStream {
public:
    explicit SpinLengthsStream(const UnclosedBraceScan& braces) : m_unclosed(braces) {}

    void feed(QStringView piece);
    // After the last piece.
    SpinVersionLengths lengths() const { return {m_shortest, m_longest}; }
    // Whether every character fed is a control character or a blank (IsBlankText).
    bool blank() const { return m_blank; }
    qsizetype storedRuns() const { return m_frames.runs(); }

private:
    struct Frame {
        qsizetype closedShortest = std::numeric_limits<qsizetype>::max();
        qsizetype closedLongest = 0;
        qsizetype shortest = 0; // of the alternative being read
        qsizetype longest = 0;
        bool operator==(const Frame&) const = default;
        void endAlternative()
        {
            closedShortest = std::min(closedShortest, shortest);
            closedLongest = std::max(closedLongest, longest);
            shortest = longest = 0;
        }
    };
    void add(qsizetype shortest, qsizetype longest);

    UnclosedBraceScan::Cursor m_unclosed;
    RunStack<Frame> m_frames;
    qint64 m_position = 0;
    qsizetype m_shortest = 0;
    qsizetype m_longest = 0;
    char16_t m_previous = 0;
    bool m_stopped = false; // after a stray "}" everything is text
    bool m_blank = true;
};
