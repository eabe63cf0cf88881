#include "ArticlePieces.h"
#include "ArticleReport.h"
#include "ChunkedStdout.h"
#include "LoomcraftCommands.h"
#include "SpinSyntaxCheckStream.h"
#include "UnclosedBraceScan.h"

#include <optional>

namespace {
constexpr int kProblemsFound = 1; // the exit code of a failed check
}

int RunCheckCommand(const QStringList& args)
{
    const ArticleInput input = ParseArticleCommand(CommandNamed("check"), args);
    if (input.failure)
        return *input.failure;
    const QString path = input.line.positionals().value(0);

    // The first reading finds the braces that never close; the second writes each problem
    // as it meets it. Text the reading left out is a problem too: the article is not what
    // the file holds. Where it stands is known once the lines are counted to the end.
    ChunkedStdout out;
    UnclosedBraceScan braces;
    std::optional<SpinSyntaxCheckStream> check;
    IgnoredAfterNul ignored;
    const Status read = ReadArticleInPieces(
        path,
        {ArticlePass{[&](QStringView piece) { return braces.feed(piece); }},
         ArticlePass{[&](QStringView piece) {
              if (!check) {
                  check.emplace(braces, [&](const SpinSyntaxProblem& problem) {
                      out.text() += problem.toString() + u'\n';
                      return out.written();
                  }, ignored.offset >= 0);
              }
              return check->feed(piece);
          }}},
        &ignored);
    if (!read)
        return Failure(read.error());
    if (!check) // an empty article
        check.emplace(braces, [](const SpinSyntaxProblem&) { return true; });
    if (ignored.offset >= 0) {
        out.text() += check->textAfterNul(ignored.afterBreak, ignored.offset).toString() + u'\n';
        return kProblemsFound;
    }
    if (check->problems() > 0)
        return kProblemsFound;
    out.text() += check->summary().summary() + u'\n';
    return CommandLine::kSuccess;
}
