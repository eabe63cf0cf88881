#include "SpinSyntaxCheckStream.h"

#include <algorithm>

SpinSyntaxCheckStream::SpinSyntaxCheckStream(const UnclosedBraceScan& braces,
                                             std::function<bool(const SpinSyntaxProblem&)> problem,
                                             bool linesToEnd)
    : m_unclosed(braces), m_problem(std::move(problem)), m_linesToEnd(linesToEnd)
{
}

bool SpinSyntaxCheckStream::report(SpinSyntaxProblem::Kind kind)
{
    ++m_problems;
    if (!m_problem({kind, m_line, m_column}))
        m_ended = true;
    return !m_ended;
}

bool SpinSyntaxCheckStream::feed(QStringView piece)
{
    if (m_ended)
        return false;
    const char16_t* p = reinterpret_cast<const char16_t*>(piece.data());
    const qsizetype n = piece.size();
    if (n > 0)
        m_any = true;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        const bool secondHalf = QChar::isLowSurrogate(c) && QChar::isHighSurrogate(m_previous);
        if (c == u'\n' && m_previous == u'\r') {
            m_previous = c;
            continue; // the LF of a CR LF: the CR already ended the line
        }
        m_previous = c;
        if (c == u'\r' || c == u'\n') {
            ++m_line;
            m_lastLineColumns = m_column;
            m_column = 0;
            continue;
        }
        if (!secondHalf)
            ++m_column;
        if (m_stray)
            continue;
        if (c == u'{') {
            if (m_unclosed.isUnclosed(m_position + i)) {
                ++m_unclosedOpen;
                if (!report(SpinSyntaxProblem::Kind::UnclosedBrace))
                    return false;
            } else {
                ++m_open;
            }
        } else if (c == u'|') {
            // A bar is a separator only when the innermost open brace closes.
            if (m_open == 0 && !report(SpinSyntaxProblem::Kind::BarOutsideToken))
                return false;
        } else if (c == u'}') {
            if (m_open == 0) {
                m_stray = true;
                report(SpinSyntaxProblem::Kind::StrayBrace);
                if (!m_linesToEnd)
                    m_ended = true;
                if (m_ended)
                    return false;
                continue;
            }
            m_depth = std::max(m_depth, m_unclosedOpen + m_open);
            ++m_tokens;
            --m_open;
        }
    }
    m_position += n;
    return true;
}

SpinSyntaxReport SpinSyntaxCheckStream::summary() const
{
    SpinSyntaxReport report;
    report.tokens = m_tokens;
    report.depth = m_depth;
    return report;
}

SpinSyntaxProblem SpinSyntaxCheckStream::textAfterNul(bool afterBreak, qsizetype offset) const
{
    SpinSyntaxProblem problem{SpinSyntaxProblem::Kind::TextAfterNul, 1, 1, offset};
    if (!m_any)
        return problem;
    // The text fed ends with the break reading adds after its last line.
    const qsizetype breaks = m_line - 1;
    if (afterBreak) {
        problem.line = breaks + 1;
        return problem;
    }
    problem.line = breaks;
    problem.column = 1 + m_lastLineColumns;
    return problem;
}
