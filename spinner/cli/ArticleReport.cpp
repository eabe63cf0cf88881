#include "ArticleReport.h"

ArticleInput ParseArticleCommand(const CliCommand& self, const QStringList& args,
                                 const QSet<QString>& valueOptions, const QSet<QString>& flags,
                                 const std::function<QString(const CommandLine& line)>& checkOptions)
{
    ArticleInput input;
    const auto line = CommandLine::parse(args, valueOptions, flags);
    if (!line) {
        input.failure = UsageError(self, line.error());
        return input;
    }
    input.line = *line;
    QString reason;
    if (input.line.positionals().size() > 1)
        reason = QStringLiteral("at most one article file");
    else if (checkOptions)
        reason = checkOptions(input.line);
    if (!reason.isEmpty())
        input.failure = UsageError(self, reason);
    return input;
}

ArticleInput ReadArticleCommand(const CliCommand& self, const QStringList& args,
                                const QSet<QString>& valueOptions, const QSet<QString>& flags,
                                const std::function<QString(const CommandLine& line)>& checkOptions)
{
    ArticleInput input = ParseArticleCommand(self, args, valueOptions, flags, checkOptions);
    if (input.failure)
        return input;
    auto article = ReadArticleInput(input.line.positionals().value(0), &input.ignored);
    if (!article)
        input.failure = Failure(article.error());
    else
        input.article = std::move(article).value();
    return input;
}

int RunArticleReport(const CliCommand& self, const QStringList& args,
                     const std::function<QString(const QString& article)>& report)
{
    const ArticleInput input = ReadArticleCommand(self, args);
    if (input.failure)
        return *input.failure;
    WriteStdout(report(input.article) + u'\n');
    return CommandLine::kSuccess;
}
