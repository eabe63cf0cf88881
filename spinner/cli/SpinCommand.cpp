#include "LoomcraftCommands.h"
#include "CommandLine.h"
#include "RandomSource.h"
#include "SpinResolver.h"
#include "TextFile.h"
#include "TrimText.h"

int RunSpinCommand(const QStringList& args)
{
    const CliCommand& self = CommandNamed("spin");
    const auto line = CommandLine::parse(args, {QStringLiteral("seed")});
    if (!line)
        return UsageError(self, line.error());
    if (line->positionals().size() > 1)
        return UsageError(self, QStringLiteral("at most one article file"));
    const auto seed = line->unsignedValue(QStringLiteral("seed"));
    if (!seed)
        return UsageError(self, seed.error());

    const auto article = ReadArticleInput(line->positionals().value(0));
    if (!article)
        return Failure(article.error());
    if (IsBlankText(*article))
        return CommandLine::kSuccess;

    RandomSource random = seed->has_value()
        ? RandomSource(std::make_unique<SplitMix64SeedSource>(**seed))
        : RandomSource();
    WriteStdout(JoinLinesCrLf(ResolveSpinText(*article, random)));
    return CommandLine::kSuccess;
}
