#include "ArticleReport.h"
#include "ChunkedStdout.h"
#include "LoomcraftCommands.h"
#include "SpinCount.h"
#include "SpinVersionSequence.h"
#include "TrimText.h"

namespace {

constexpr std::uint64_t kDefaultLimit = 1000;

// How many versions to print at the most, or a usage reason.
Expected<std::uint64_t> LimitOf(const CommandLine& line)
{
    const auto limit = line.unsignedValue(QStringLiteral("limit"));
    if (!limit)
        return Expected<std::uint64_t>::failure(limit.error());
    if (limit->value_or(kDefaultLimit) == 0)
        return Expected<std::uint64_t>::failure(QStringLiteral("--limit needs at least 1"));
    return limit->value_or(kDefaultLimit);
}

} // namespace

int RunAllCommand(const QStringList& args)
{
    const ArticleInput input = ReadArticleCommand(
        CommandNamed("all"), args, {QStringLiteral("limit"), QStringLiteral("separator")}, {},
        [](const CommandLine& line) { return LimitOf(line).error(); });
    if (input.failure)
        return *input.failure;
    const std::uint64_t limit = *LimitOf(input.line);
    const QString separator = input.line.value(QStringLiteral("separator"));

    // Each version as spin writes it: a blank article has its one version and spin writes
    // nothing for it; any other article read as lines ends with CR LF, and so does every
    // version of it.
    if (IsBlankText(input.article))
        return CommandLine::kSuccess;
    SpinVersionSequence versions(input.article);
    ChunkedStdout out;
    std::uint64_t printed = 0;
    bool writing = true;
    for (; writing && printed < limit && !versions.atEnd(); ++printed) {
        if (printed > 0)
            out.text() += separator;
        versions.appendNext(out.text());
        writing = out.written();
    }
    // A failed write is reported by the tool's front after the command.
    if (out.flush() && writing && !versions.atEnd())
        WriteStderr(QStringLiteral("%1 of %2 versions printed").arg(printed).arg(CountSpinVersions(input.article)));
    return CommandLine::kSuccess;
}
