#pragma once

#include "PhraseEntry.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class PhraseKeyIndex;

// Key phrases and their alternatives, in the order of the phrase file's lines; neither
// sorted nor de-duplicated. Read-only once built; copies share the data.
class PhraseList {
public:
    PhraseList();
    explicit PhraseList(std::vector<PhraseEntry> entries);
    ~PhraseList();

    // One entry per line of text (lines as text files end them), cut at every "|". A line
    // holding "{" or "}" is skipped, since its token would break the spin syntax of the
    // article; skipped() counts such lines.
    static PhraseList fromText(const QString& text);

    int skipped() const { return m_skipped; }

    int count() const { return int(m_entries->size()); }
    bool isEmpty() const { return m_entries->empty(); }
    const QString& key(int i) const { return (*m_entries)[size_t(i)].key; }
    const QStringList& alternatives(int i) const { return (*m_entries)[size_t(i)].alternatives; }

    // Indexes, ascending, of the entries whose key occurs in text as a plain case-sensitive
    // substring; an empty key never occurs. One scan of text, whatever the number of keys.
    std::vector<int> entriesOccurringIn(const QString& text) const;

private:
    std::shared_ptr<const std::vector<PhraseEntry>> m_entries;
    std::shared_ptr<const PhraseKeyIndex> m_index;
    int m_skipped = 0;
};

// What standard error and the window say of a list that skipped lines; empty when none was.
QString SkippedPhrasesNote(const PhraseList& list);
