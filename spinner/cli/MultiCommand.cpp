#include "LoomcraftCommands.h"
#include "CommandLine.h"
#include "DistinctVersions.h"
#include "MultipleSpin.h"
#include "RandomSource.h"
#include "SimilarityFigures.h"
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

// --max-similarity: 100 (no limit) when absent, otherwise a whole number from 1 to 100.
Expected<int> MaxSimilarityOption(const CommandLine& line)
{
    const auto limit = line.unsignedValue(QStringLiteral("max-similarity"));
    if (limit && !limit->has_value())
        return kMultipleSpinNoSimilarityLimit;
    if (limit && **limit >= std::uint64_t(kMultipleSpinMinSimilarityLimit)
        && **limit <= std::uint64_t(kMultipleSpinNoSimilarityLimit))
        return int(**limit);
    return Expected<int>::failure(
        QStringLiteral("--max-similarity needs a whole number from %1 to %2, not \"%3\"")
            .arg(kMultipleSpinMinSimilarityLimit)
            .arg(kMultipleSpinNoSimilarityLimit)
            .arg(line.value(QStringLiteral("max-similarity"))));
}

} // namespace

int RunMultiCommand(const QStringList& args)
{
    const CliCommand& self = CommandNamed("multi");
    const auto line = CommandLine::parse(
        args, {QStringLiteral("name"), QStringLiteral("out"), QStringLiteral("count"),
               QStringLiteral("seed"), QStringLiteral("max-similarity")});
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
    const auto maxSimilarity = MaxSimilarityOption(*line);
    if (!maxSimilarity)
        return UsageError(self, maxSimilarity.error());

    // The same checks and the same run as the Multiple Spin dialog: the name as entered,
    // the folder without the blanks around it.
    const QString name = line->value(QStringLiteral("name"));
    const QString folder = line->value(QStringLiteral("out"));
    if (name.contains(u'/'))
        return UsageError(self, QStringLiteral("--name is a file name, without a path separator: \"%1\"").arg(name));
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
    const auto written = GenerateArticles(*article, name, TrimText(folder), *count, random,
                                          generated, events, *maxSimilarity);
    if (!written)
        return Failure(written.error());
    QString report = status + u'\n';
    for (const QString& line : SimilarityFigures::numberedLines(generated.versions()))
        report += line + u'\n';
    WriteStdout(report);
    return CommandLine::kSuccess;
}
