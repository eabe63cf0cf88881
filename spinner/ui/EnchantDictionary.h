#pragma once

#include "SpellDictionary.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

struct str_enchant_broker;
struct str_enchant_dict;

// SpellDictionary on Enchant 2 (hunspell preferred). The user's own word list is a file
// of its own (see PersonalWordListPath), read at construction and written on every change;
// Enchant's personal list is not touched.
class EnchantDictionary : public SpellDictionary {
public:
    // language: an Enchant tag such as "en_US"; a language that is not installed leaves the
    // dictionary unavailable (every word accepted).
    EnchantDictionary(const QString& language, const QString& personalListPath);
    ~EnchantDictionary() override;

    // The installed dictionary tags, sorted, e.g. {"en_US"}.
    static QStringList installedLanguages();

    // Switches to another dictionary; false (and unavailable) when it is not installed.
    bool setLanguage(const QString& language);
    QString language() const { return m_language; }

    bool isAvailable() const override;
    bool check(const QString& word) const override;
    QStringList suggestions(const QString& word) const override;
    bool isAccepted(const QString& word) const override;
    Status addToPersonal(const QString& word) override;
    void ignore(const QString& word) override;
    QStringList personalWords() const override;
    Status setPersonalWords(const QStringList& words) override;

private:
    Status savePersonal() const;

    struct BrokerDeleter {
        void operator()(str_enchant_broker* broker) const;
    };
    std::unique_ptr<str_enchant_broker, BrokerDeleter> m_broker;
    str_enchant_dict* m_dict = nullptr; // owned by m_broker
    QString m_language;
    QString m_personalPath;
    QSet<QString> m_personal;
    QSet<QString> m_ignored;
};
