#include "ArticleReport.h"
#include "LoomcraftCommands.h"
#include "SpinCount.h"

int RunCountCommand(const QStringList& args)
{
    return RunArticleReport(CommandNamed("count"), args, CountSpinVersions);
}
