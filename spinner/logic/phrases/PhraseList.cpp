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
    int skipped = 0;
    for (const QString& line : lines) {
        if (line.contains(u'{') || line.contains(u'}')) {
            ++skipped;
            continue;
        }
        PhraseEntry entry;
        SplitText(bar, line, entry.alternatives);
        entry.key = entry.alternatives.first();
        entries.push_back(std::move(entry));
    }
    PhraseList list(std::move(entries));
    list.m_skipped = skipped;
    return list;
}

QString SkippedPhrasesNote(const PhraseList& list)
{
    if (list.skipped() == 0)
        return QString();
    return QStringLiteral("%1 %2 of the phrase list skipped: a \"{\" or \"}\" in a phrase would break the spin syntax")
        .arg(list.skipped())
        .arg(list.skipped() == 1 ? QStringLiteral("line") : QStringLiteral("lines"));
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
