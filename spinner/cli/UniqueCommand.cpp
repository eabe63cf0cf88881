#include "ArticleReport.h"
#include "LoomcraftCommands.h"
#include "UniqueContent.h"

// The meter's caption for an article, with a decimal point whatever the locale.
int RunUniqueCommand(const QStringList& args)
{
    return RunArticleReport(CommandNamed("unique"), args,
                            [](const QString& article) { return UniqueContentCaptionFor(article, u'.'); });
}
