#pragma once

#include "WordInflection.h"

#include <QList>
#include <QString>

class WordInflector;

// A base form a word is made from: «bought» is the Past and PastParticiple of the verb «buy».
struct WordBaseForm {
    QString base;
    PartOfSpeech part = PartOfSpeech::Noun;
    QList<Inflection> forms; // the forms of base spelt as the word, never empty

    friend bool operator==(const WordBaseForm&, const WordBaseForm&) = default;
};

// The base forms of a word (in lower case): the listed irregular forms first, then the endings
// taken off by rule (-s, -es, -ies, -ed, -ing, -er, -est, a doubled consonant undone, a dropped
// e put back). A candidate counts only when the dictionary accepts it and putting it back into
// a form gives the word again, so «hous» and «stopp» never count. The word itself is no base
// form of itself.
QList<WordBaseForm> BaseFormsOf(const QString& word, const WordInflector& inflector);
