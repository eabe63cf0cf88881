#pragma once

#include <QHash>
#include <QString>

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

    bool isEmpty() const { return m_classes.isEmpty(); }

private:
    QHash<QString, int> m_classes;
};
