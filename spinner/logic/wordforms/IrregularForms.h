#pragma once

#include "WordInflection.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>

// Word forms that spelling rules do not make («bought» of «buy», «feet» of «foot», «bigger» of
// «big»), read from lists of lines "FORM BASE [BASE...]" (WordNet's exception lists; "_" stands
// for a blank).
class IrregularForms {
public:
    // The system's lists: noun.exc, verb.exc and adj.exc in folder; a missing file adds
    // nothing.
    static IrregularForms loadWordNet(const QString& folder = QStringLiteral("/usr/share/wordnet"));

    // Adds the lines of one part of speech's list.
    void addLines(PartOfSpeech part, const QString& lines);

    // The bases a form belongs to («bought» -> buy), in list order.
    QStringList basesOf(PartOfSpeech part, const QString& form) const;
    // The listed forms of a base (buy -> «bought»), in list order.
    QStringList formsOf(PartOfSpeech part, const QString& base) const;

    bool isEmpty() const;

private:
    struct Table {
        QHash<QString, QStringList> basesOfForm;
        QHash<QString, QStringList> formsOfBase;
    };
    std::array<Table, 3> m_tables;
};
