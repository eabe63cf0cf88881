#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// How common a word is, as a size class of Debian's SCOWL word lists: 10 for the most common
// words, up to 95 for the rarest; a word on no list read counts as Unlisted.
class WordFrequency {
public:
    static constexpr int Unlisted = 100;

    // The system's lists of English and American words (english-words.N, american-words.N
    // in folder) up to size class maxSize; missing files add nothing.
    static WordFrequency loadScowl(const QString& folder = QStringLiteral("/usr/share/dict/scowl"),
                                   int maxSize = 70);

    // Adds one word a line at the given size class (a word keeps its most common class).
    void addWords(int sizeClass, const QString& lines);

    // The word's class; a capitalised word not listed as written is tried in lower case.
    int sizeClass(const QString& word) const;
    // The class of a phrase's rarest word (words are cut at blanks and hyphens); an
    // annotation in parentheses does not count.
    int phraseClass(const QString& phrase) const;

    bool isEmpty() const { return m_lists.empty(); }

private:
    // One list's words, one a line in byte order, searched in place: reading the lists takes
    // no more than reading their files.
    struct SortedList {
        int sizeClass = 0;
        QByteArray text;
        std::vector<std::uint32_t> lineStarts;
        bool contains(const QByteArray& word) const;
    };
    void addSorted(int sizeClass, QByteArray text);
    int listedClass(const QString& word) const;

    std::vector<SortedList> m_lists; // most common class first
};
