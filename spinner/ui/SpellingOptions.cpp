#include "SpellingOptions.h"

#include "RegularSettingsPath.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {

QString settingsPath(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("spelling.ini"));
}

} // namespace

SpellingOptions SpellingOptions::load(const QString& folder)
{
    SpellingOptions options;
    QSettings file(RegularSettingsPath(settingsPath(folder)), QSettings::IniFormat);
    options.language = file.value(QStringLiteral("language"), options.language).toString();
    options.ignoreWordsWithDigits =
        file.value(QStringLiteral("ignoreWordsWithDigits"), options.ignoreWordsWithDigits).toBool();
    options.ignoreAllCapitals =
        file.value(QStringLiteral("ignoreAllCapitals"), options.ignoreAllCapitals).toBool();
    options.ignoreInternetAddresses =
        file.value(QStringLiteral("ignoreInternetAddresses"), options.ignoreInternetAddresses).toBool();
    options.flagRepeatedWords =
        file.value(QStringLiteral("flagRepeatedWords"), options.flagRepeatedWords).toBool();
    options.flagDualCapitals =
        file.value(QStringLiteral("flagDualCapitals"), options.flagDualCapitals).toBool();
    if (options.language.trimmed().isEmpty())
        options.language = SpellingOptions().language;
    return options;
}

Status SpellingOptions::save(const QString& folder) const
{
    if (!QDir().mkpath(folder))
        return Status::failure(QStringLiteral("Cannot create the folder %1.").arg(QDir::toNativeSeparators(folder)));
    QSettings file(RegularSettingsPath(settingsPath(folder)), QSettings::IniFormat);
    file.setValue(QStringLiteral("language"), language);
    file.setValue(QStringLiteral("ignoreWordsWithDigits"), ignoreWordsWithDigits);
    file.setValue(QStringLiteral("ignoreAllCapitals"), ignoreAllCapitals);
    file.setValue(QStringLiteral("ignoreInternetAddresses"), ignoreInternetAddresses);
    file.setValue(QStringLiteral("flagRepeatedWords"), flagRepeatedWords);
    file.setValue(QStringLiteral("flagDualCapitals"), flagDualCapitals);
    file.sync();
    if (file.status() != QSettings::NoError)
        return Status::failure(QStringLiteral("Cannot write %1.").arg(QDir::toNativeSeparators(settingsPath(folder))));
    return Status::success();
}

QString SpellingConfigFolder()
{
    // The program's one configuration folder, whatever the running executable is called.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Loomcraft"));
}

QString PersonalWordListPath(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("personal-words.txt"));
}
