#include "WordInflection.h"

QList<Inflection> InflectionsOf(PartOfSpeech part)
{
    switch (part) {
    case PartOfSpeech::Noun:
        return {Inflection::Base, Inflection::Plural};
    case PartOfSpeech::Verb:
        return {Inflection::Base, Inflection::ThirdPerson, Inflection::Past, Inflection::PastParticiple,
                Inflection::Gerund};
    case PartOfSpeech::Adjective:
        return {Inflection::Base, Inflection::Comparative, Inflection::Superlative};
    }
    return {Inflection::Base};
}

std::optional<PartOfSpeech> PartOfSpeechFromLabel(const QString& label)
{
    const QString name = label.trimmed();
    if (name == QLatin1String("(verb)"))
        return PartOfSpeech::Verb;
    if (name == QLatin1String("(noun)"))
        return PartOfSpeech::Noun;
    if (name == QLatin1String("(adj)"))
        return PartOfSpeech::Adjective;
    return std::nullopt;
}
