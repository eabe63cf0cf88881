#pragma once

#include <QString>

// Files an output folder already holds under the names a run is about to write.
struct EarlierRunFiles {
    qsizetype replaced = 0; // named as one of the files this run may write
    qsizetype beyond = 0;   // named in the same way with a number above this run's count

    bool any() const { return replaced > 0; }
};

// The question before a run writes into such a folder: how many files it replaces (names
// describes them, "art1.txt to art10.txt"), and that files of an earlier, longer run stay
// beside the new ones.
QString EarlierRunFilesQuestion(const EarlierRunFiles& files, const QString& names);
