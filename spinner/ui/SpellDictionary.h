#pragma once

#include "Expected.h"

#include <QString>
#include <QStringList>

// A spelling dictionary as the live checker and the options dialog use it. Words are
// single words without surrounding punctuation.
class SpellDictionary {
public:
    virtual ~SpellDictionary() = default;

    // False when no dictionary could be loaded; check() then accepts every word.
    virtual bool isAvailable() const = 0;
    // True when the word is spelt correctly, is on the user's word list or is ignored.
    virtual bool check(const QString& word) const = 0;
    // Replacements for a misspelt word, best first. Costly: call on demand only.
    virtual QStringList suggestions(const QString& word) const = 0;
    // True when the user accepted the word (own word list or ignored this session):
    // such a word is flagged for nothing, not even as repeated or DUal capitals.
    virtual bool isAccepted(const QString& word) const = 0;

    // Adds the word to the user's own word list, which is kept across sessions. The word
    // is accepted even when the list cannot be saved; the failure's reason is returned.
    virtual Status addToPersonal(const QString& word) = 0;
    // Accepts the word until the program ends.
    virtual void ignore(const QString& word) = 0;

    // The user's own word list, sorted; replacing it saves it (as addToPersonal).
    virtual QStringList personalWords() const = 0;
    virtual Status setPersonalWords(const QStringList& words) = 0;
};
