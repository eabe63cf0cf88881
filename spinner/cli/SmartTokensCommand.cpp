#include "ApplySmartTokens.h"
#include "LoomcraftCommands.h"
#include "CommandLine.h"
#include "FindPhraseDatabase.h"
#include "LoadPhraseList.h"
#include "SpinnerSettings.h"
#include "TextFile.h"

#include <QCoreApplication>

int RunSmartTokensCommand(const QStringList& args)
{
    const CliCommand& self = CommandNamed("smart-tokens");
    const QString phrases = QStringLiteral("phrases");
    const QString passphrase = QStringLiteral("passphrase");
    const QString phraseList = QStringLiteral("phrase-list");
    const auto line = CommandLine::parse(args, {phrases, passphrase, phraseList});
    if (!line)
        return UsageError(self, line.error());
    if (line->positionals().size() > 1)
        return UsageError(self, QStringLiteral("at most one article file"));
    if (line->has(phraseList) && (line->has(phrases) || line->has(passphrase)))
        return UsageError(self, QStringLiteral("--phrase-list excludes --phrases and --passphrase"));

    const QByteArray pass = line->has(passphrase) ? line->value(passphrase).toUtf8()
                                                  : SpinnerSettings().passPhrase();
    Expected<PhraseList> list = PhraseList();
    if (line->has(phraseList)) {
        list = LoadPlainPhraseList(line->value(phraseList));
    } else {
        // The database named, else the program's: it loads whole, or the command fails with
        // the reason rather than going on with part of it or with none.
        const QString programDir = QCoreApplication::applicationDirPath();
        const QString found = FindPhraseDatabase(programDir);
        const QString path = line->has(phrases) ? line->value(phrases)
                           : found.isEmpty()    ? PhraseDatabaseCandidates(programDir).value(0)
                                                : found;
        list = LoadWholePhraseList(path, pass);
    }
    if (!list)
        return Failure(list.error());
    if (const QString note = SkippedPhrasesNote(*list); !note.isEmpty())
        WriteStderr(note);

    const auto article = ReadArticleInput(line->positionals().value(0));
    if (!article)
        return Failure(article.error());
    WriteStdout(JoinLinesCrLf(ApplySmartTokens(*list, *article)));
    return CommandLine::kSuccess;
}
