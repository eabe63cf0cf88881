#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <unordered_map>

// The versions a Multiple Spin run keeps, in the order they were drawn, each at most once.
// Two versions are the same when they are equal without regard to letter case in the
// given locale. Lookups go through a hash of the lower-case form so a long run does not
// compare every new version with every kept one; only the hash is stored beside each
// version, so a run of many long versions does not hold their text twice.
class DistinctVersions {
public:
    explicit DistinctVersions(QLocale locale = QLocale());

    void clear();
    // Appends version unless an equal one is kept; true when it was appended.
    bool insert(const QString& version);
    bool contains(const QString& version) const;

    const QStringList& versions() const { return m_versions; }
    qsizetype size() const { return m_versions.size(); }
    bool isEmpty() const { return m_versions.isEmpty(); }

private:
    QString caseKey(const QString& version) const;
    // Index of the kept version equal to one whose case key is key, or -1.
    qsizetype find(const QString& key, size_t hash) const;

    QLocale m_locale;
    QStringList m_versions;
    std::unordered_multimap<size_t, qsizetype> m_byHash;
};
