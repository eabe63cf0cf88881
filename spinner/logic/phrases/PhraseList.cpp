#include "PhraseList.h"

#include "PhraseKeyIndex.h"
#include "SplitText.h"
#include "TextFile.h"

PhraseList::PhraseList()
    : PhraseList(std::vector<PhraseEntry>())
{
}

PhraseList::PhraseList(std::vector<PhraseEntry> entries)
    : m_entries(std::make_shared<const std::vector<PhraseEntry>>(std::move(entries)))
    , m_index(std::make_shared<const PhraseKeyIndex>(*m_entries))
{
}

PhraseList::~PhraseList() = default;

PhraseList PhraseList::fromText(const QString& text)
{
    const QStringList lines = SplitLines(text);
    std::vector<PhraseEntry> entries;
    entries.reserve(size_t(lines.size()));
    const QString bar = QStringLiteral("|");
    for (const QString& line : lines) {
        PhraseEntry entry;
        SplitText(bar, line, entry.alternatives);
        entry.key = entry.alternatives.first();
        entries.push_back(std::move(entry));
    }
    return PhraseList(std::move(entries));
}

std::vector<int> PhraseList::entriesOccurringIn(const QString& text) const
{
    const std::vector<bool> keys = m_index->keysOccurringIn(text);
    std::vector<int> result;
    for (int i = 0; i < count(); ++i) {
        const int key = m_index->keyOfEntry(i);
        if (key >= 0 && keys[size_t(key)])
            result.push_back(i);
    }
    return result;
}
