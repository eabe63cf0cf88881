#include "WeavecraftCommands.h"
#include "CommandLine.h"
#include "RandomShuffler.h"
#include "ShufflerInput.h"
#include "SimilarityFigures.h"
#include "SpooledShingleSets.h"

int RunShuffleCommand(const QStringList& args)
{
    const CliCommand& self = CommandNamed("shuffle");
    const auto line = CommandLine::parse(args, CommonOptions({QStringLiteral("out")}));
    if (!line)
        return UsageError(self, line.error());
    ShufflerInput input;
    if (const auto exitCode = ReadShufflerInput(*line, self, input))
        return *exitCode;
    if (line->has(QStringLiteral("out")))
        input.settings.BrowseRSOutputFolder = line->value(QStringLiteral("out"));

    RunFlags flags;
    QString status;
    // The report is made from the articles' shingles, kept in a temporary file as each
    // article is written, not from the articles held in memory.
    SpooledShingleSets shingles;
    RandomShufflerHooks hooks{[&status](const QString& text) { status = text; }, [] {}, {},
                              [&shingles](const QString& text) { shingles.add(text); }};
    RandomShuffler shuffler(input.settings, flags, *input.random, std::move(hooks));
    const RandomShufflerOutcome outcome =
        shuffler.GenerateRandomArticles(input.tipsText, input.titlesText);
    switch (outcome.kind) {
    case RandomShufflerOutcome::Kind::CheckFailed:
        // A suffix that is no file name is a wrong argument rather than a wrong input.
        if (outcome.check->focus == ShufflerControl::FileNameSuffix)
            return UsageError(self, outcome.check->message);
        WriteStderr(outcome.check->message);
        return CommandLine::kFileError;
    case RandomShufflerOutcome::Kind::WriteFailed:
        return Failure(outcome.error);
    default: {
        QString report = status + u'\n';
        for (const QString& line : SimilarityFigures::numberedLines(shingles))
            report += line + u'\n';
        WriteStdout(report);
        return CommandLine::kSuccess;
    }
    }
}
