#include "LoomcraftCommands.h"
#include "CommandLine.h"
#include "DistinctVersions.h"
#include "MultipleSpin.h"
#include "RandomSource.h"
#include "TrimText.h"

namespace {

// --count: 10 when absent, otherwise a whole number from 1 to the dialog's maximum.
Expected<qsizetype> CountOption(const CommandLine& line)
{
    const auto count = line.unsignedValue(QStringLiteral("count"));
    if (count && !count->has_value())
        return qsizetype(kMultipleSpinDefaultCount);
    if (count && **count >= 1 && **count <= std::uint64_t(kMultipleSpinMaxCount))
        return qsizetype(**count);
    return Expected<qsizetype>::failure(
        QStringLiteral("--count needs a whole number from 1 to %1, not \"%2\"")
            .arg(kMultipleSpinMaxCount)
            .arg(line.value(QStringLiteral("count"))));
}

} // namespace

int RunMultiCommand(const QStringList& args)
{
    const CliCommand& self = CommandNamed("multi");
    const auto line = CommandLine::parse(
        args, {QStringLiteral("name"), QStringLiteral("out"), QStringLiteral("count"),
               QStringLiteral("seed")});
    if (!line)
        return UsageError(self, line.error());
    if (line->positionals().size() > 1)
        return UsageError(self, QStringLiteral("at most one article file"));
    for (const char* option : {"name", "out"})
        if (!line->has(QLatin1String(option)))
            return UsageError(self, QStringLiteral("option --%1 is required").arg(option));
    const auto count = CountOption(*line);
    if (!count)
        return UsageError(self, count.error());
    const auto seed = line->unsignedValue(QStringLiteral("seed"));
    if (!seed)
        return UsageError(self, seed.error());

    // The same checks and the same run as the Multiple Spin dialog: the name as entered,
    // the folder without the blanks around it.
    const QString name = line->value(QStringLiteral("name"));
    const QString folder = line->value(QStringLiteral("out"));
    if (const Status fields = CheckMultipleSpinFields(name, folder); !fields) {
        WriteStderr(fields.error());
        return CommandLine::kFileError;
    }
    const auto article = ReadArticleInput(line->positionals().value(0));
    if (!article)
        return Failure(article.error());

    RandomSource random = seed->has_value()
        ? RandomSource(std::make_unique<SplitMix64SeedSource>(**seed))
        : RandomSource();
    DistinctVersions generated;
    QString status;
    const MultipleSpinEvents events{[&status](const QString& text) { status = text; }, {}};
    const auto written =
        GenerateArticles(*article, name, TrimText(folder), *count, random, generated, events);
    if (!written)
        return Failure(written.error());
    WriteStdout(status + u'\n');
    return CommandLine::kSuccess;
}
