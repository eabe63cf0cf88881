#include "ArticleReport.h"
#include "ChunkedStdout.h"
#include "LoomcraftCommands.h"
#include "SpinSyntaxCheck.h"

namespace {
constexpr int kProblemsFound = 1; // the exit code of a failed check
}

int RunCheckCommand(const QStringList& args)
{
    const ArticleInput input = ReadArticleCommand(CommandNamed("check"), args);
    if (input.failure)
        return *input.failure;

    SpinSyntaxReport report = CheckSpinSyntax(input.article);
    // Text the reading left out is a problem too: the article is not what the file holds.
    if (input.ignored.offset >= 0)
        report.problems.push_back(
            TextAfterNulProblem(input.article, input.ignored.afterBreak, input.ignored.offset));
    ChunkedStdout out;
    if (report.problems.empty()) {
        out.text() += report.summary() + u'\n';
        return CommandLine::kSuccess;
    }
    for (const SpinSyntaxProblem& problem : report.problems) {
        out.text() += problem.toString() + u'\n';
        if (!out.written())
            break;
    }
    return kProblemsFound;
}
