#include "ShufflerInput.h"

#include "SettingsFile.h"
#include "SettingsLocation.h"
#include "SourceLines.h"

#include <QFileInfo>

QSet<QString> CommonOptions(QSet<QString> own)
{
    own.unite({QStringLiteral("tips"), QStringLiteral("titles"), QStringLiteral("settings"),
               QStringLiteral("seed")});
    return own;
}

std::optional<int> ReadShufflerInput(const CommandLine& line, const CliCommand& command,
                                     ShufflerInput& input)
{
    if (!line.positionals().isEmpty())
        return UsageError(command, QStringLiteral("unexpected argument \"%1\"").arg(line.positionals().first()));
    if (!line.has(QStringLiteral("tips")))
        return UsageError(command, QStringLiteral("--tips FILE is required"));
    const auto seed = line.unsignedValue(QStringLiteral("seed"));
    if (!seed)
        return UsageError(command, seed.error());

    const auto tips = ReadSourceFile(line.value(QStringLiteral("tips")));
    if (!tips)
        return Failure(tips.error());
    input.tipsText = *tips;
    if (line.has(QStringLiteral("titles"))) {
        const auto titles = ReadSourceFile(line.value(QStringLiteral("titles")));
        if (!titles)
            return Failure(titles.error());
        input.titlesText = *titles;
    }

    // A named settings file must exist; the window's own file may be absent (defaults).
    const QString settingsPath = line.value(QStringLiteral("settings"), DefaultShufflerSettingsToRead());
    if (line.has(QStringLiteral("settings")) && !QFileInfo::exists(settingsPath))
        return Failure(QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(settingsPath));
    const auto settings = ReadShufflerSettings(settingsPath);
    if (!settings)
        return Failure(settings.error());
    input.settings = AsControlsHoldIt(*settings);

    input.random = seed->has_value()
        ? std::make_unique<RandomSource>(std::make_unique<SplitMix64SeedSource>(**seed))
        : std::make_unique<RandomSource>();
    return std::nullopt;
}
