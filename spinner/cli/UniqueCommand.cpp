#include "ArticlePieces.h"
#include "ArticleReport.h"
#include "LoomcraftCommands.h"
#include "UniqueContent.h"
#include "UniqueContentStream.h"

// The meter's caption for an article, with a decimal point whatever the locale.
int RunUniqueCommand(const QStringList& args)
{
    const ArticleInput input = ParseArticleCommand(CommandNamed("unique"), args);
    if (input.failure)
        return *input.failure;
    UniqueContentStream unique;
    const Status read = ReadArticleInPieces(input.line.positionals().value(0),
                                            {ArticlePass{[&](QStringView piece) {
                                                unique.feed(piece);
                                                return true;
                                            }}});
    if (!read)
        return Failure(read.error());
    WriteStdout(UniqueContentCaption(unique.percent(), u'.') + u'\n');
    return CommandLine::kSuccess;
}
