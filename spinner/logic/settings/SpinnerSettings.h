#pragma once

#include "Expected.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QSettings;

// Settings of Loomcraft kept in an INI file in the user's configuration folder
// (see defaultPath): the phrase file's pass phrase and what the Multiple Spin dialog
// remembers between runs.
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

    // The Multiple Spin dialog's "At most [P] % alike to another version": 1 to 100, 100 when
    // never set or unreadable. Setting it fails with "Cannot write <file>." when the file
    // cannot be written; the value then holds until the program ends.
    int maxSimilarity() const;
    Status setMaxSimilarity(int percent);

private:
    // As given: the settings may have no file behind them when the path is not a regular file.
    QString m_path;
    std::unique_ptr<QSettings> m_settings;
};
