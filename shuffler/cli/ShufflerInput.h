#pragma once

#include "WeavecraftCommands.h"
#include "CommandLine.h"
#include "RandomSource.h"
#include "ShufflerSettings.h"

#include <QSet>
#include <QString>

#include <memory>
#include <optional>

// What both subcommands read: the tips and titles as the window's panes would hold them
// after Load, the settings as the window's controls would hold them after start, and the
// random source.
struct ShufflerInput {
    QString tipsText;
    QString titlesText;
    ShufflerSettings settings;
    std::unique_ptr<RandomSource> random;
};

// The options every subcommand takes, besides its own.
QSet<QString> CommonOptions(QSet<QString> own);

// Reads the common options; on failure, the exit code after the reason has been printed.
std::optional<int> ReadShufflerInput(const CommandLine& line, const CliCommand& command,
                                     ShufflerInput& input);
