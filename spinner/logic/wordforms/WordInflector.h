#pragma once

#include "IrregularForms.h"
#include "WordFrequency.h"
#include "WordInflection.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Puts a word into a given form: the listed irregular forms, then the spelling rules (-s/-es,
// y -> ies/ied/ier, a dropped final e, a doubled final consonant), each candidate checked with
// the spelling dictionary. Where two accepted spellings compete, the clearly more common one
// wins, and of two equally common ones the listed irregular form; a form that stays ambiguous
// (past or participle of «take» asked at once, two listed forms alike) is none rather than a
// guess.
class WordInflector {
public:
    // True when the active spelling dictionary accepts a single word.
    using SpellCheck = std::function<bool(const QString&)>;

    WordInflector(IrregularForms irregular, WordFrequency frequency, SpellCheck accepts);
    // On the system's WordNet exception lists and SCOWL word lists.
    static WordInflector openSystem(SpellCheck accepts);

    // The single word base in the given form; none when no form can be told for sure.
    std::optional<QString> inflect(const QString& base, PartOfSpeech part, Inflection form) const;

    // A thesaurus entry («pick up», «tomato plant», «get (generic term)») in the one spelling
    // that all the given forms agree on: a verb changes its first word, a noun its last (the
    // one before "of" in «piece of cake»), an adjective only when it is one word (or takes
    // "more"/"most"). An annotation in parentheses is kept. None when the forms disagree or
    // one cannot be made.
    std::optional<QString> inflectEntry(const QString& entry, PartOfSpeech part,
                                        const QList<Inflection>& forms) const;

    // The forms of base (its Base form left out) that are spelt as word.
    QList<Inflection> formsSpeltAs(const QString& base, PartOfSpeech part, const QString& word) const;

    bool accepts(const QString& word) const { return m_accepts(word); }
    const IrregularForms& irregular() const { return m_irregular; }
    const WordFrequency& frequency() const { return m_frequency; }

private:
    std::optional<QString> verbForm(const QString& base, Inflection form) const;
    std::optional<QString> nounPlural(const QString& base) const;
    std::optional<QString> adjectiveForm(const QString& base, Inflection form) const;
    // «bigger», «larger», «happier»: an -er form of an accepted adjective.
    bool isComparative(const QString& word) const;
    // The first candidate the dictionary accepts (candidates in the order the rules prefer).
    std::optional<QString> firstAccepted(const QStringList& candidates) const;
    // Of the accepted candidates the one strictly more common than every other.
    std::optional<QString> mostCommon(const QStringList& candidates) const;
    // The more common of the listed irregular forms and the regular spelling; a tie with
    // the regular spelling goes to the listed form («woke» over «waked»), a tie between two
    // listed forms to none.
    std::optional<QString> listedOrCommon(const QStringList& listed, const std::optional<QString>& regular) const;

    IrregularForms m_irregular;
    WordFrequency m_frequency;
    SpellCheck m_accepts;
};
