#pragma once

#include <QString>

#include <vector>

// One place where an article's spin syntax does not do what it seems to: the resolver keeps
// the character as text (or, for a stray "}", stops there).
struct SpinSyntaxProblem {
    enum class Kind { UnclosedBrace, StrayBrace, BarOutsideToken, TextAfterNul };
    Kind kind;
    qsizetype line;   // from 1; a line ends at CR LF, LF or CR
    qsizetype column; // from 1, in characters (a surrogate pair is one)
    qsizetype offset = -1; // TextAfterNul: the NUL byte's offset in the file

    // "LINE:COLUMN: MESSAGE".
    QString toString() const;
};

// What a syntax check finds: the problems in text order, and the shape of the tokens.
struct SpinSyntaxReport {
    std::vector<SpinSyntaxProblem> problems;
    qsizetype tokens = 0; // tokens that close (up to a stray "}")
    qsizetype depth = 0;  // deepest nesting of those, 1 for a token in plain text

    // "No problems: N tokens, nested up to D deep." when there are none.
    QString summary() const;
};

// Checks text in one left-to-right pass, on the rules the resolver follows: every "{" that no
// "}" closes, every "|" outside tokens, and the first "}" without a "{" (after which nothing
// is looked at, as resolution stops there).
SpinSyntaxReport CheckSpinSyntax(const QString& text);

// A NUL byte ended the text read and what followed it was ignored: the problem stands where
// the text ends. article is the text as read (lines joined with CR LF after every line);
// afterBreak tells that the NUL came right after a line break; offset is the NUL's.
SpinSyntaxProblem TextAfterNulProblem(const QString& article, bool afterBreak, qsizetype offset);
