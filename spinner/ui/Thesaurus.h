#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// One meaning of a looked-up word.
struct ThesaurusContext {
    QString contextWord;               // the meaning's head word, e.g. "large"
    int listNumber = 0;                // 1 to 4: the list that holds its synonyms; 0: none given
    QString label;                     // e.g. "(adj)"
    std::array<QStringList, 4> lists;  // word lists numbered 1 to 4 (lists[0] is list 1)

    friend bool operator==(const ThesaurusContext&, const ThesaurusContext&) = default;
};

// A word lookup that yields the word's meanings in order.
class Thesaurus {
public:
    virtual ~Thesaurus() = default;
    // True when the word is known (a word not found as typed is tried in lower case);
    // contexts() then holds its meanings. False, silently, when the thesaurus cannot be
    // read; contexts() is then empty.
    virtual bool lookup(const QString& word) = 0;
    const QList<ThesaurusContext>& contexts() const { return m_contexts; }

protected:
    QList<ThesaurusContext> m_contexts;
};
