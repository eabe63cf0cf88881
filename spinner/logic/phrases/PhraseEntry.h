#pragma once

#include <QString>
#include <QStringList>

// One line of the phrase file: pieces holds every "|"-separated piece as stored, piece 0
// being the key again.
struct PhraseEntry {
    QString key;
    QStringList alternatives;
};
