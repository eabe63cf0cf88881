#include "SpinnerSettings.h"

#include "MultipleSpin.h"
#include "RegularSettingsPath.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {
const QString kPassPhraseKey = QStringLiteral("PhraseDatabase/PassPhrase");
const QString kMaxSimilarityKey = QStringLiteral("MultipleSpin/MaxSimilarity");
}

SpinnerSettings::SpinnerSettings(const QString& path)
    : m_path(path), m_settings(std::make_unique<QSettings>(RegularSettingsPath(path), QSettings::IniFormat))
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

int SpinnerSettings::maxSimilarity() const
{
    bool ok = false;
    const int percent = m_settings->value(kMaxSimilarityKey).toInt(&ok);
    return ok && percent >= kMultipleSpinMinSimilarityLimit && percent <= kMultipleSpinNoSimilarityLimit
        ? percent
        : kMultipleSpinNoSimilarityLimit;
}

Status SpinnerSettings::setMaxSimilarity(int percent)
{
    m_settings->setValue(kMaxSimilarityKey, percent);
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        return Status::failure(
            QStringLiteral("Cannot write %1.").arg(QDir::toNativeSeparators(m_path)));
    return Status::success();
}
