#pragma once

#include "RunStack.h"

#include <QStringView>

// The "{" of a text that no "}" closes, found in one pass over the text given in pieces:
// what a reading in pieces cannot tell when it meets a brace, and a second reading can ask.
// Reading stops at a stray "}" (one without an open "{" before it), where resolution
// stops. Positions count the text's UTF-16 units from 0. The open braces are kept by the
// distance of each from the one before, runs of equal distances as one entry, so that
// braces nested in a regular way cost next to nothing however deep they go.
class UnclosedBraceScan {
public:
    // False once a stray "}" has ended the reading.
    bool feed(QStringView piece);
    // The same over 8-bit text (UTF-8 or Windows-1252, where braces are single bytes):
    // positions count bytes.
    bool feed(const char* data, qsizetype size);

    // After the last piece: the unclosed braces' positions in ascending order, for a
    // reading of the same text that asks about each brace in turn.
    class Cursor {
    public:
        // May be made before the scan has read the text; it is asked only after.
        explicit Cursor(const UnclosedBraceScan& scan) : m_runs(scan.m_opens) {}
        // Whether the "{" at position is unclosed; asked for every "{" in text order.
        bool isUnclosed(qint64 position)
        {
            if (!m_started) {
                m_started = true;
                advance();
            }
            if (position != m_next)
                return false;
            advance();
            return true;
        }

    private:
        void advance();

        RunStack<qint64>::BottomUp m_runs;
        RunStack<qint64>::Run m_run{0, 0}; // the run being read, and how much of it is left
        qint64 m_next = -1;
        bool m_started = false;
    };

    qint64 unclosedCount() const { return m_opens.size(); }
    // What the open braces cost: entries kept in memory.
    qsizetype storedRuns() const { return m_opens.runs(); }

private:
    template <typename Char>
    bool scan(const Char* p, qsizetype n);

    RunStack<qint64> m_opens; // distance of each open "{" from the one below (from -1 at the bottom)
    qint64 m_top = -1;        // position of the innermost open "{"
    qint64 m_position = 0;
    bool m_stopped = false;
};
