#include "LoomcraftCommands.h"
#include "CommandLine.h"
#include "ShingleSet.h"
#include "SimilarityFigures.h"
#include "TextFile.h"

int RunSimilarityCommand(const QStringList& args)
{
    const CliCommand& self = CommandNamed("similarity");
    const auto line = CommandLine::parse(args, {});
    if (!line)
        return UsageError(self, line.error());
    const QStringList& files = line->positionals();
    if (files.size() < 2)
        return UsageError(self, QStringLiteral("at least two files"));

    std::vector<ShingleSet> sets;
    sets.reserve(size_t(files.size()));
    for (const QString& file : files) {
        const auto text = ReadTextFile(file);
        if (!text)
            return Failure(text.error());
        sets.emplace_back(*text);
    }
    const SimilarityFigures figures = SimilarityFigures::of(sets);
    if (files.size() == 2) {
        WriteStdout(QStringLiteral("Similarity: %1\n").arg(figures.mostAlike.text()));
        return CommandLine::kSuccess;
    }
    WriteStdout(figures.mostAlikeLine(files.at(figures.first), files.at(figures.second)) + u'\n'
                + figures.averageLine() + u'\n');
    return CommandLine::kSuccess;
}
