#include "ArticlePieces.h"
#include "ArticleReport.h"
#include "LoomcraftCommands.h"
#include "SpinCountStream.h"
#include "SpinLengthsStream.h"
#include "StandardOutput.h"
#include "UnclosedBraceScan.h"

int RunCountCommand(const QStringList& args)
{
    const ArticleInput input = ParseArticleCommand(CommandNamed("count"), args, {}, {QStringLiteral("lengths")});
    if (input.failure)
        return *input.failure;
    const bool withLengths = input.line.has(QStringLiteral("lengths"));

    // The first reading finds the braces that never close, the second counts.
    UnclosedBraceScan braces;
    SpinCountStream count(braces);
    SpinLengthsStream lengths(braces);
    bool counting = true;
    const Status read = ReadArticleInPieces(
        input.line.positionals().value(0),
        {ArticlePass{[&](QStringView piece) { return braces.feed(piece); }},
         ArticlePass{[&](QStringView piece) {
              counting = counting && count.feed(piece);
              if (withLengths)
                  lengths.feed(piece);
              return counting || withLengths;
          }}});
    if (!read)
        return Failure(read.error());

    StandardOutput::write(count.decimal() + '\n');
    if (withLengths) {
        // The lengths of the versions as spin writes them: nothing for a blank article.
        const SpinVersionLengths measured = lengths.blank() ? SpinVersionLengths{} : lengths.lengths();
        WriteStdout(QStringLiteral("Shortest: %1 characters\nLongest: %2 characters\n")
                        .arg(measured.shortest)
                        .arg(measured.longest));
    }
    return CommandLine::kSuccess;
}
