#pragma once

#include <QtGlobal>

// Where the article has changed since it matched a snapshot: outside these stretches text
// and colours are those of the snapshot.
struct ArticleChange {
    // The snapshot's characters [from, baseTo) became the article's [from, to).
    bool textChanged = false;
    qsizetype from = 0;
    qsizetype baseTo = 0;
    qsizetype to = 0;
    // Colours may differ only inside [colourFrom, colourTo) of the article; text changes
    // count as colour changes too.
    bool coloursChanged = false;
    qsizetype colourFrom = 0;
    qsizetype colourTo = 0;

    // Takes in an edit: the article's characters [position, position + removed) became
    // added new ones.
    void noteTextEdit(qsizetype position, qsizetype removed, qsizetype added);
    // Takes in new colours for the article's [from, to).
    void noteRecolour(qsizetype from, qsizetype to);
};
