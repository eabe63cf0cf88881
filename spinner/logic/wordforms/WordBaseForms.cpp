#include "WordBaseForms.h"

#include "WordInflector.h"

namespace {

struct Detachment {
    const char* ending;
    const char* replacement;
};

// Endings and what stands in their place in the base.
const Detachment NounEndings[] = {{"s", ""},   {"ses", "s"},  {"xes", "x"}, {"zes", "z"}, {"ches", "ch"},
                                  {"shes", "sh"}, {"men", "man"}, {"ies", "y"}, {"oes", "o"}};
const Detachment VerbEndings[] = {{"s", ""},  {"ies", "y"}, {"es", "e"}, {"es", ""}, {"ed", "e"}, {"ed", ""},
                                  {"ied", "y"}, {"ing", "e"}, {"ing", ""}, {"ying", "ie"}};
const Detachment AdjectiveEndings[] = {{"er", ""},  {"est", ""},   {"er", "e"},
                                       {"est", "e"}, {"ier", "y"}, {"iest", "y"}};

// «stopp» -> «stop», as «stopped» and «bigger» double it.
QString undoubled(const QString& stem)
{
    const qsizetype n = stem.size();
    if (n >= 3 && stem[n - 1] == stem[n - 2] && stem[n - 1].isLetter()
        && !QStringLiteral("aeiouls").contains(stem[n - 1]))
        return stem.chopped(1);
    return {};
}

template <size_t N>
QStringList detached(const QString& word, const Detachment (&endings)[N])
{
    QStringList stems;
    for (const Detachment& rule : endings) {
        const QLatin1String ending(rule.ending);
        if (word.size() <= ending.size() + 1 || !word.endsWith(ending))
            continue;
        const QString stem = word.chopped(ending.size()) + QLatin1String(rule.replacement);
        stems << stem;
        if (*rule.replacement == '\0')
            if (const QString single = undoubled(stem); !single.isEmpty())
                stems << single;
    }
    return stems;
}

} // namespace

QList<WordBaseForm> BaseFormsOf(const QString& word, const WordInflector& inflector)
{
    const QString lower = word.toLower();
    QList<WordBaseForm> found;
    const auto consider = [&](const QString& base, PartOfSpeech part) {
        if (base.isEmpty() || base == lower)
            return;
        for (const WordBaseForm& known : found)
            if (known.base == base && known.part == part)
                return;
        if (!inflector.accepts(base))
            return;
        const QList<Inflection> forms = inflector.formsSpeltAs(base, part, lower);
        if (!forms.isEmpty())
            found.append({base, part, forms});
    };
    const std::pair<PartOfSpeech, QStringList> byRule[] = {
        {PartOfSpeech::Verb, detached(lower, VerbEndings)},
        {PartOfSpeech::Noun, detached(lower, NounEndings)},
        {PartOfSpeech::Adjective, detached(lower, AdjectiveEndings)}};
    for (const auto& [part, stems] : byRule)
        for (const QString& base : inflector.irregular().basesOf(part, lower))
            consider(base, part);
    for (const auto& [part, stems] : byRule)
        for (const QString& base : stems)
            consider(base, part);
    return found;
}
