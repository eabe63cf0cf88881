#include "LoomcraftCommands.h"
#include "CommandLine.h"
#include "RandomSource.h"
#include "SpinArticleBytes.h"
#include "StandardOutput.h"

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

    RandomSource random = seed->has_value()
        ? RandomSource(std::make_unique<SplitMix64SeedSource>(**seed))
        : RandomSource();
    // Read, decoded, resolved and written in one pass, the output leaving in large pieces.
    const auto write = [](const char* data, qsizetype size) {
        StandardOutput::write(QByteArray::fromRawData(data, size));
    };
    const QString path = line->positionals().value(0);
    IgnoredAfterNul ignored;
    // A file or standard input is read in pieces, never whole.
    if (const Status spun = SpinArticleFile(path, random, write, &ignored); !spun)
        return Failure(spun.error());
    NoteIgnoredAfterNul(path, ignored);
    return CommandLine::kSuccess;
}
