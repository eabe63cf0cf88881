#include "PhraseKeyIndex.h"

#include <algorithm>

namespace {

quint64 packGram(const QChar* s, int length)
{
    quint64 id = 0;
    for (int i = 0; i < length; ++i)
        id = (id << 16) | s[i].unicode();
    return id;
}

} // namespace

PhraseKeyIndex::PhraseKeyIndex(const std::vector<PhraseEntry>& entries)
{
    QHash<QString, int> ids;
    m_keyOfEntry.reserve(entries.size());
    for (const PhraseEntry& entry : entries) {
        if (entry.key.isEmpty()) {
            m_keyOfEntry.push_back(-1);
            continue;
        }
        auto found = ids.constFind(entry.key);
        if (found != ids.constEnd()) {
            m_keyOfEntry.push_back(*found);
            continue;
        }
        const int id = int(m_keys.size());
        ids.insert(entry.key, id);
        m_keys.push_back(entry.key);
        m_keyOfEntry.push_back(id);
        const int l = int(std::min<qsizetype>(entry.key.size(), kGram));
        m_buckets[size_t(l - 1)][packGram(entry.key.constData(), l)].push_back(id);
    }
}

std::vector<bool> PhraseKeyIndex::keysOccurringIn(const QString& text) const
{
    std::vector<bool> found(m_keys.size(), false);
    const QChar* s = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        for (int l = 1; l <= kGram && i + l <= n; ++l) {
            const auto& buckets = m_buckets[size_t(l - 1)];
            if (buckets.isEmpty())
                continue;
            const auto bucket = buckets.constFind(packGram(s + i, l));
            if (bucket == buckets.constEnd())
                continue;
            for (int id : *bucket) {
                if (found[size_t(id)])
                    continue;
                const QString& key = m_keys[size_t(id)];
                if (key.size() <= n - i && QStringView(s + i, key.size()) == key)
                    found[size_t(id)] = true;
            }
        }
    }
    return found;
}
