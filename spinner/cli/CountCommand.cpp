#include "ArticleReport.h"
#include "LoomcraftCommands.h"
#include "SpinCount.h"
#include "SpinVersionLengths.h"
#include "TrimText.h"

int RunCountCommand(const QStringList& args)
{
    const ArticleInput input = ReadArticleCommand(CommandNamed("count"), args, {}, {QStringLiteral("lengths")});
    if (input.failure)
        return *input.failure;
    const QString& article = input.article;

    QString out = CountSpinVersions(article) + u'\n';
    if (input.line.has(QStringLiteral("lengths"))) {
        // The lengths of the versions as spin writes them: nothing for a blank article.
        const SpinVersionLengths lengths =
            IsBlankText(article) ? SpinVersionLengths{} : MeasureSpinVersions(article);
        out += QStringLiteral("Shortest: %1 characters\nLongest: %2 characters\n")
                   .arg(lengths.shortest)
                   .arg(lengths.longest);
    }
    WriteStdout(out);
    return CommandLine::kSuccess;
}
