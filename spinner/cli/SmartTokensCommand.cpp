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
    } else if (line->has(phrases)) {
        // A database named on the command line must load whole; the default one may be
        // missing or not check out, as it may for the program, which then goes on quietly.
        list = LoadWholePhraseList(line->value(phrases), pass);
    } else {
        list = LoadPhraseList(FindPhraseDatabase(QCoreApplication::applicationDirPath()), pass);
    }
    if (!list)
        return Failure(list.error());

    const auto article = ReadArticleInput(line->positionals().value(0));
    if (!article)
        return Failure(article.error());
    WriteStdout(JoinLinesCrLf(ApplySmartTokens(*list, *article)));
    return CommandLine::kSuccess;
}
