#pragma once

#include "PhraseEntry.h"

#include <QHash>
#include <QString>

#include <array>
#include <vector>

// Finds which of many keys occur in a text with one scan: keys are bucketed by their first
// few characters, so each text position looks up one bucket per short length and compares
// only the keys that begin there.
class PhraseKeyIndex {
public:
    explicit PhraseKeyIndex(const std::vector<PhraseEntry>& entries);

    // One flag per distinct key (see keyOfEntry) telling whether it occurs in text.
    std::vector<bool> keysOccurringIn(const QString& text) const;
    int keyOfEntry(int entry) const { return m_keyOfEntry[size_t(entry)]; }

private:
    static constexpr int kGram = 4; // characters packed into one 64-bit bucket id

    std::vector<QString> m_keys;     // distinct non-empty keys
    std::vector<int> m_keyOfEntry;   // -1 for an empty key
    // m_buckets[l - 1]: keys of length l (l < kGram), or keys of length >= kGram
    // (l == kGram), by their first l characters.
    std::array<QHash<quint64, std::vector<int>>, kGram> m_buckets;
};
