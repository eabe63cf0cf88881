#include "WeavecraftCommands.h"
#include "CommandLine.h"
#include "RandomShuffler.h"
#include "ShufflerInput.h"
#include "SuperArticle.h"
#include "TextCodec.h"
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
    // Both files or neither: a title without its content is of no use.
    const Status status = WriteFilesTogether(
        {{line->value(QStringLiteral("title-out")), EncodeText(outcome.article.titleText)},
         {line->value(QStringLiteral("content-out")), EncodeText(outcome.article.contentText)}});
    if (!status)
        return Failure(status.error());
    WriteStdout(kCompletedStatus + u'\n');
    return CommandLine::kSuccess;
}
