#include "LoomcraftCommands.h"
#include "CommandLine.h"
#include "UniqueContent.h"

// The meter's caption for an article, with a decimal point whatever the locale.
int RunUniqueCommand(const QStringList& args)
{
    const CliCommand& self = CommandNamed("unique");
    const auto line = CommandLine::parse(args, {});
    if (!line)
        return UsageError(self, line.error());
    if (line->positionals().size() > 1)
        return UsageError(self, QStringLiteral("at most one article file"));
    const auto article = ReadArticleInput(line->positionals().value(0));
    if (!article)
        return Failure(article.error());
    WriteStdout(UniqueContentCaptionFor(*article, u'.') + u'\n');
    return CommandLine::kSuccess;
}
