#include "LoomcraftCommands.h"
#include "CommandLine.h"
#include "SpinCount.h"

int RunCountCommand(const QStringList& args)
{
    const CliCommand& self = CommandNamed("count");
    const auto line = CommandLine::parse(args, {});
    if (!line)
        return UsageError(self, line.error());
    if (line->positionals().size() > 1)
        return UsageError(self, QStringLiteral("at most one article file"));
    const auto article = ReadArticleInput(line->positionals().value(0));
    if (!article)
        return Failure(article.error());
    WriteStdout(CountSpinVersions(*article) + u'\n');
    return CommandLine::kSuccess;
}
