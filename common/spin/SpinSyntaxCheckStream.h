#pragma once

#include "SpinSyntaxCheck.h"
#include "UnclosedBraceScan.h"

#include <QStringView>

#include <functional>

// CheckSpinSyntax on a text read in pieces, after an UnclosedBraceScan of the same text has
// told which braces never close: each problem is known where it stands, so it is handed on
// at once, in text order, and nothing of the text or of the problems is kept. The state is
// a few counters.
class SpinSyntaxCheckStream {
public:
    // problem gets each problem; when it returns false nothing more is looked for. With
    // linesToEnd the lines are counted to the end after a stray "}", for textAfterNul.
    SpinSyntaxCheckStream(const UnclosedBraceScan& braces,
                          std::function<bool(const SpinSyntaxProblem&)> problem, bool linesToEnd = false);

    // False once nothing more is looked for.
    bool feed(QStringView piece);

    qsizetype problems() const { return m_problems; }
    // The summary's figures: tokens that close, and the deepest nesting of those.
    SpinSyntaxReport summary() const;
    // TextAfterNulProblem of the text fed, all of it fed (linesToEnd).
    SpinSyntaxProblem textAfterNul(bool afterBreak, qsizetype offset) const;

private:
    bool report(SpinSyntaxProblem::Kind kind);

    UnclosedBraceScan::Cursor m_unclosed;
    std::function<bool(const SpinSyntaxProblem&)> m_problem;
    bool m_linesToEnd;
    qint64 m_position = 0;
    qsizetype m_line = 1;
    qsizetype m_column = 0;
    qsizetype m_lastLineColumns = 0; // characters of the line before the last break
    char16_t m_previous = 0;
    qsizetype m_unclosedOpen = 0; // open braces that never close: below all others
    qsizetype m_open = 0;         // open braces that close later
    qsizetype m_tokens = 0;
    qsizetype m_depth = 0;
    qsizetype m_problems = 0;
    bool m_any = false;
    bool m_stray = false;
    bool m_ended = false;
};
