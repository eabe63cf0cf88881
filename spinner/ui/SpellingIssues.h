#pragma once

#include "SpellDictionary.h"
#include "SpellingOptions.h"

#include <QList>
#include <QString>

// One flagged word of a line of text.
struct SpellingIssue {
    enum Kind { Misspelt, Repeated, DualCapitals };
    int start = 0;  // in the line, QString units
    int length = 0;
    Kind kind = Misspelt;

    friend bool operator==(const SpellingIssue&, const SpellingIssue&) = default;
};

// The flagged words of one line (one editor block, no line breaks). Words are runs of
// letters, digits and marks with inner apostrophes; "{", "|", "}", hyphens and other
// punctuation separate them, so spin tokens are checked word by word.
QList<SpellingIssue> FindSpellingIssues(const QString& line, const SpellDictionary& dictionary,
                                        const SpellingOptions& options);

// "THe" -> "The": the word with its second letter in lower case when it starts with two
// capitals followed by lower case; otherwise the word unchanged.
QString FixDualCapitals(const QString& word);
