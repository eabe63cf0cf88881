#pragma once

#include "Expected.h"

#include <QString>

// The user's spelling settings, kept as "spelling.ini" in the user's configuration folder.
struct SpellingOptions {
    QString language = QStringLiteral("en_US"); // an installed Enchant dictionary tag
    bool ignoreWordsWithDigits = true;          // "mp3", "B2B"
    bool ignoreAllCapitals = true;              // abbreviations such as "NASA"
    bool ignoreInternetAddresses = true;        // "www.example.com", "me@example.com"
    bool flagRepeatedWords = true;              // the second "the" of "the the"
    bool flagDualCapitals = true;               // "THe", "WOrd"

    // Missing or unreadable settings give the defaults.
    static SpellingOptions load(const QString& folder);
    Status save(const QString& folder) const;

    friend bool operator==(const SpellingOptions&, const SpellingOptions&) = default;
};

// The user's configuration folder for Loomcraft (created when written to), e.g.
// ~/.config/Loomcraft; spelling settings and the user's word list live there.
QString SpellingConfigFolder();
// The user's own word list in a configuration folder: "personal-words.txt", UTF-8,
// one word per line.
QString PersonalWordListPath(const QString& folder);
