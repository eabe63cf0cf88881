#include "SpinSyntaxCheck.h"

#include <algorithm>

namespace {

QString messageOf(SpinSyntaxProblem::Kind kind)
{
    switch (kind) {
    case SpinSyntaxProblem::Kind::UnclosedBrace:
        return QStringLiteral("unclosed \"{\" (kept as text)");
    case SpinSyntaxProblem::Kind::StrayBrace:
        return QStringLiteral("stray \"}\" (resolution stops here; the rest is kept as written)");
    case SpinSyntaxProblem::Kind::BarOutsideToken:
    case SpinSyntaxProblem::Kind::TextAfterNul:
        break;
    }
    return QStringLiteral("\"|\" outside a token (kept as text)");
}

} // namespace

QString SpinSyntaxProblem::toString() const
{
    if (kind == Kind::TextAfterNul)
        return QStringLiteral("%1:%2: text after a NUL byte at offset %3 was ignored").arg(line).arg(column).arg(offset);
    return QStringLiteral("%1:%2: %3").arg(line).arg(column).arg(messageOf(kind));
}

QString SpinSyntaxReport::summary() const
{
    return QStringLiteral("No problems: %1 tokens, nested up to %2 deep.").arg(tokens).arg(depth);
}

// Every open brace and every bar is a candidate problem, kept in text order. When a "}"
// closes a brace, the brace and the bars that followed it (its own separators; those of
// inner tokens are already gone) stop being problems, so the list is cut back to where the
// brace stood. What remains at the end are unclosed braces and the bars they hold, plus
// the bars outside every brace.
SpinSyntaxReport CheckSpinSyntax(const QString& text)
{
    SpinSyntaxReport report;
    std::vector<SpinSyntaxProblem>& candidates = report.problems;
    std::vector<std::size_t> opens; // index of each unclosed brace in candidates
    qsizetype line = 1;
    qsizetype column = 0;
    char16_t previous = 0;
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        const bool secondHalf = QChar::isLowSurrogate(c) && QChar::isHighSurrogate(previous);
        if (c == u'\n' && previous == u'\r') {
            previous = c;
            continue; // the LF of a CR LF: the CR already ended the line
        }
        previous = c;
        if (c == u'\r' || c == u'\n') {
            ++line;
            column = 0;
            continue;
        }
        if (!secondHalf)
            ++column;
        if (c == u'{') {
            opens.push_back(candidates.size());
            candidates.push_back({SpinSyntaxProblem::Kind::UnclosedBrace, line, column});
        } else if (c == u'|') {
            candidates.push_back({SpinSyntaxProblem::Kind::BarOutsideToken, line, column});
        } else if (c == u'}') {
            if (opens.empty()) {
                candidates.push_back({SpinSyntaxProblem::Kind::StrayBrace, line, column});
                break;
            }
            report.depth = std::max(report.depth, qsizetype(opens.size()));
            ++report.tokens;
            candidates.resize(opens.back());
            opens.pop_back();
        }
    }
    return report;
}

SpinSyntaxProblem TextAfterNulProblem(const QString& article, bool afterBreak, qsizetype offset)
{
    SpinSyntaxProblem problem{SpinSyntaxProblem::Kind::TextAfterNul, 1, 1, offset};
    if (article.isEmpty())
        return problem;
    const QStringView text(article);
    const qsizetype breaks = text.count(u"\r\n");
    if (afterBreak) {
        problem.line = breaks + 1;
        return problem;
    }
    // On the last line, after its last character: the line break after it was added in reading.
    const QStringView lastLine = text.first(text.size() - 2);
    const qsizetype previous = lastLine.lastIndexOf(u"\r\n");
    const QStringView tail = previous < 0 ? lastLine : lastLine.sliced(previous + 2);
    problem.line = breaks;
    problem.column = 1 + tail.size()
        - std::count_if(tail.begin(), tail.end(), [](QChar c) { return c.isLowSurrogate(); });
    return problem;
}
