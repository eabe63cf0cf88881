#include "DistinctVersions.h"

#include <QHashFunctions>

DistinctVersions::DistinctVersions(QLocale locale) : m_locale(std::move(locale)) {}

void DistinctVersions::clear()
{
    m_versions.clear();
    m_byHash.clear();
}

QString DistinctVersions::caseKey(const QString& version) const
{
    return m_locale.toLower(version);
}

qsizetype DistinctVersions::find(const QString& key, size_t hash) const
{
    const auto [first, last] = m_byHash.equal_range(hash);
    for (auto it = first; it != last; ++it)
        if (caseKey(m_versions.at(it->second)) == key)
            return it->second;
    return -1;
}

bool DistinctVersions::insert(const QString& version)
{
    const QString key = caseKey(version);
    const size_t hash = qHash(key);
    if (find(key, hash) >= 0)
        return false;
    m_byHash.emplace(hash, m_versions.size());
    m_versions.append(version);
    return true;
}

bool DistinctVersions::contains(const QString& version) const
{
    const QString key = caseKey(version);
    return find(key, qHash(key)) >= 0;
}
