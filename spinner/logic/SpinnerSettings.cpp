#include "SpinnerSettings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {
const QString kPassPhraseKey = QStringLiteral("PhraseDatabase/PassPhrase");
}

SpinnerSettings::SpinnerSettings(const QString& path)
    : m_settings(std::make_unique<QSettings>(path, QSettings::IniFormat))
{
}

SpinnerSettings::~SpinnerSettings() = default;

QString SpinnerSettings::defaultPath()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("Loomcraft/loomcraft.conf"));
}

QByteArray SpinnerSettings::passPhrase() const
{
    const QVariant value = m_settings->value(kPassPhraseKey);
    if (!value.isValid())
        return QByteArray(kDefaultPassPhrase);
    return value.toString().toUtf8();
}

void SpinnerSettings::setPassPhrase(const QByteArray& passPhrase)
{
    m_settings->setValue(kPassPhraseKey, QString::fromUtf8(passPhrase));
    m_settings->sync();
}
