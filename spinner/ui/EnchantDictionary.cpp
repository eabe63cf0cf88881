#include "EnchantDictionary.h"

#include "TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <enchant.h>

#include <algorithm>

void EnchantDictionary::BrokerDeleter::operator()(str_enchant_broker* broker) const
{
    enchant_broker_free(broker); // frees the dictionaries it handed out too
}

EnchantDictionary::EnchantDictionary(const QString& language, const QString& personalListPath)
    : m_broker(enchant_broker_init()), m_personalPath(personalListPath)
{
    if (m_broker)
        enchant_broker_set_ordering(m_broker.get(), "*", "hunspell,aspell");
    setLanguage(language);

    QFile file(m_personalPath);
    if (!m_personalPath.isEmpty() && file.open(QIODevice::ReadOnly)) {
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (const QString& line : lines) {
            const QString word = line.trimmed();
            if (!word.isEmpty())
                m_personal.insert(word);
        }
    }
}

EnchantDictionary::~EnchantDictionary()
{
    if (m_broker && m_dict)
        enchant_broker_free_dict(m_broker.get(), m_dict);
}

QStringList EnchantDictionary::installedLanguages()
{
    QStringList tags;
    EnchantBroker* broker = enchant_broker_init();
    if (!broker)
        return tags;
    enchant_broker_list_dicts(
        broker,
        [](const char* tag, const char*, const char*, const char*, void* data) {
            static_cast<QStringList*>(data)->append(QString::fromUtf8(tag));
        },
        &tags);
    enchant_broker_free(broker);
    tags.sort();
    tags.removeDuplicates();
    return tags;
}

bool EnchantDictionary::setLanguage(const QString& language)
{
    if (m_broker && m_dict) {
        enchant_broker_free_dict(m_broker.get(), m_dict);
        m_dict = nullptr;
    }
    m_language = language;
    if (!m_broker || language.isEmpty())
        return false;
    const QByteArray tag = language.toUtf8();
    if (enchant_broker_dict_exists(m_broker.get(), tag.constData()))
        m_dict = enchant_broker_request_dict(m_broker.get(), tag.constData());
    return m_dict != nullptr;
}

bool EnchantDictionary::isAvailable() const
{
    return m_dict != nullptr;
}

bool EnchantDictionary::check(const QString& word) const
{
    if (!m_dict || word.isEmpty() || isAccepted(word))
        return true;
    const QByteArray utf8 = word.toUtf8();
    return enchant_dict_check(m_dict, utf8.constData(), utf8.size()) <= 0; // < 0: an error, not a verdict
}

QStringList EnchantDictionary::suggestions(const QString& word) const
{
    QStringList result;
    if (!m_dict || word.isEmpty())
        return result;
    const QByteArray utf8 = word.toUtf8();
    size_t count = 0;
    char** list = enchant_dict_suggest(m_dict, utf8.constData(), utf8.size(), &count);
    for (size_t i = 0; i < count; ++i)
        result.append(QString::fromUtf8(list[i]));
    if (list)
        enchant_dict_free_string_list(m_dict, list);
    return result;
}

bool EnchantDictionary::isAccepted(const QString& word) const
{
    return m_personal.contains(word) || m_ignored.contains(word);
}

Status EnchantDictionary::addToPersonal(const QString& word)
{
    const QString trimmed = word.trimmed();
    if (trimmed.isEmpty() || m_personal.contains(trimmed))
        return Status::success();
    m_personal.insert(trimmed);
    return savePersonal();
}

void EnchantDictionary::ignore(const QString& word)
{
    if (!word.isEmpty())
        m_ignored.insert(word);
}

QStringList EnchantDictionary::personalWords() const
{
    QStringList words(m_personal.begin(), m_personal.end());
    words.sort(Qt::CaseInsensitive);
    return words;
}

Status EnchantDictionary::setPersonalWords(const QStringList& words)
{
    m_personal.clear();
    for (const QString& word : words)
        if (!word.trimmed().isEmpty())
            m_personal.insert(word.trimmed());
    return savePersonal();
}

Status EnchantDictionary::savePersonal() const
{
    // A list that cannot be written stays in effect for the session.
    if (m_personalPath.isEmpty())
        return Status::success();
    QDir().mkpath(QFileInfo(m_personalPath).absolutePath());
    QSaveFile file(m_personalPath);
    QByteArray content = personalWords().join(u'\n').toUtf8();
    if (!m_personal.isEmpty())
        content += '\n';
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !WriteWhole(file, content) || !file.commit())
        return Status::failure(QStringLiteral("Cannot save the word list %1: %2")
                                   .arg(QDir::toNativeSeparators(m_personalPath), file.errorString()));
    return Status::success();
}
