#include "ArticleReport.h"

#include "CommandLine.h"

int RunArticleReport(const CliCommand& self, const QStringList& args,
                     const std::function<QString(const QString& article)>& report)
{
    const auto line = CommandLine::parse(args, {});
    if (!line)
        return UsageError(self, line.error());
    if (line->positionals().size() > 1)
        return UsageError(self, QStringLiteral("at most one article file"));
    const auto article = ReadArticleInput(line->positionals().value(0));
    if (!article)
        return Failure(article.error());
    WriteStdout(report(*article) + u'\n');
    return CommandLine::kSuccess;
}
