#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QSettings;

// Settings of Loomcraft kept in an INI file in the user's configuration folder
// (see defaultPath). Only the phrase file's pass phrase lives here so far.
class SpinnerSettings {
public:
    static constexpr char kDefaultPassPhrase[] = "tuvo47mzqe";

    explicit SpinnerSettings(const QString& path = defaultPath());
    ~SpinnerSettings();

    // <configuration folder>/Loomcraft/loomcraft.conf, beside the spelling settings
    static QString defaultPath();

    // The pass phrase of longphrs.dat, as the bytes used for key derivation (UTF-8).
    QByteArray passPhrase() const;
    void setPassPhrase(const QByteArray& passPhrase);

private:
    std::unique_ptr<QSettings> m_settings;
};
