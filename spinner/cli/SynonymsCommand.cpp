#include "CommandLine.h"
#include "EnchantDictionary.h"
#include "LoomcraftCommands.h"
#include "MyThesThesaurus.h"
#include "SpellingOptions.h"
#include "SynonymEntries.h"
#include "SynonymMeanings.h"
#include "WordInflector.h"

#include <QCoreApplication>

namespace {

// What choosing an entry writes: the text before any annotation.
QString written(const QString& entry)
{
    const qsizetype open = entry.indexOf(u'(');
    return (open < 0 ? entry : entry.left(open)).trimmed();
}

} // namespace

// The synonym window's meanings for a word, one a line: "(verb) buy: purchased, acquired".
int RunSynonymsCommand(const QStringList& args)
{
    const CliCommand& self = CommandNamed("synonyms");
    const auto line = CommandLine::parse(args, {});
    if (!line)
        return UsageError(self, line.error());
    if (line->positionals().size() != 1 || line->positionals()[0].trimmed().isEmpty())
        return UsageError(self, QStringLiteral("expected one word"));
    const QString word = line->positionals()[0].trimmed();

    // Forms are spelt as the user's own dictionary in the window accepts them.
    const QString folder = SpellingConfigFolder();
    const EnchantDictionary dictionary(SpellingOptions::load(folder).language, PersonalWordListPath(folder));
    const WordInflector inflector =
        WordInflector::openSystem([&dictionary](const QString& form) { return dictionary.check(form); });
    const auto thesaurus = MyThesThesaurus::openDefault(QCoreApplication::applicationDirPath());

    QString output;
    for (const SynonymMeaning& meaning : SynonymMeaningsOf(word, *thesaurus, &inflector)) {
        QStringList offered;
        for (const QString& entry : QStringList{meaning.heading} + meaning.synonyms) {
            const QString text = written(entry);
            if (!text.isEmpty() && !EqualsIgnoreCase(text, word) && !offered.contains(text))
                offered << text;
        }
        if (!offered.isEmpty())
            output += meaning.label + u' ' + meaning.lookedUp + QStringLiteral(": ") + offered.join(QStringLiteral(", "))
                + u'\n';
    }
    if (output.isEmpty()) {
        WriteStderr(QStringLiteral("No synonyms for \"%1\".").arg(word));
        return CommandLine::kFileError;
    }
    WriteStdout(output);
    return CommandLine::kSuccess;
}
