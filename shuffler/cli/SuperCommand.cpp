#include "WeavecraftCommands.h"
#include "CommandLine.h"
#include "RandomShuffler.h"
#include "ShufflerInput.h"
#include "SuperArticle.h"
#include "TextFile.h"

int RunSuperCommand(const QStringList& args)
{
    const CliCommand& self = CommandNamed("super");
    const auto line = CommandLine::parse(
        args, CommonOptions({QStringLiteral("title-out"), QStringLiteral("content-out")}));
    if (!line)
        return UsageError(self, line.error());
    for (const char* required : {"title-out", "content-out"})
        if (!line->has(QLatin1String(required)))
            return UsageError(self, QStringLiteral("--%1 FILE is required").arg(QLatin1String(required)));
    ShufflerInput input;
    if (const auto exitCode = ReadShufflerInput(*line, self, input))
        return *exitCode;

    // The Super Article draws without reseeding; a fresh process has never reseeded.
    input.random->Reseed();
    const SuperArticleOutcome outcome =
        BuildSuperArticle(input.tipsText, input.titlesText, input.settings, *input.random);
    if (outcome.check) {
        WriteStderr(outcome.check->message);
        return CommandLine::kFileError;
    }
    if (outcome.shortage) {
        WriteStderr(*outcome.shortage);
        return CommandLine::kFileError;
    }
    for (const auto& [option, text] : {std::pair{"title-out", &outcome.article.titleText},
                                       std::pair{"content-out", &outcome.article.contentText}}) {
        const Status status = WriteTextExact(line->value(QLatin1String(option)), *text);
        if (!status)
            return Failure(status.error());
    }
    WriteStdout(kCompletedStatus + u'\n');
    return CommandLine::kSuccess;
}
