#pragma once

#include <QList>
#include <QString>

#include <optional>

// The parts of speech whose words change form.
enum class PartOfSpeech { Noun, Verb, Adjective };

// The forms a word takes: a verb's base, -s, past, past participle and -ing forms, a noun's
// singular (Base) and plural, an adjective's positive (Base), comparative and superlative.
enum class Inflection { Base, ThirdPerson, Past, PastParticiple, Gerund, Plural, Comparative, Superlative };

// The forms a part of speech has, Base first.
QList<Inflection> InflectionsOf(PartOfSpeech part);

// The part of speech a thesaurus meaning's label names: "(verb)", "(noun)", "(adj)"; none for
// any other label ("(adv)", "").
std::optional<PartOfSpeech> PartOfSpeechFromLabel(const QString& label);
