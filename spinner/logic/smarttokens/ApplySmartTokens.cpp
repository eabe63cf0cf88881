#include "ApplySmartTokens.h"

#include "PhraseSearcher.h"
#include "SegmentedText.h"
#include "TextCase.h"
#include "TrimText.h"

QString SmartToken(const QStringList& alternatives)
{
    QString token = QStringLiteral("{");
    for (qsizetype j = 0; j < alternatives.size(); ++j) {
        if (j > 0)
            token += QLatin1Char('|') + TrimText(alternatives.at(j));
        else
            token += alternatives.at(0);
    }
    token += QLatin1Char('}');
    return token;
}

QString ApplySmartTokens(const PhraseList& phrases, const QString& text)
{
    return *ApplySmartTokens(phrases, text, {});
}

std::optional<QString> ApplySmartTokens(
    const PhraseList& phrases, const QString& text,
    const std::function<bool(qsizetype applied, qsizetype total)>& progress)
{
    // The keys are tested against the text as it was before the pass, once.
    const std::vector<int> applying = phrases.entriesOccurringIn(LowerAsciiLetters(text));
    if (applying.empty())
        return text;
    const qsizetype total = qsizetype(applying.size());
    // Only the lines an entry touches are rebuilt.
    SegmentedText current(text);
    qsizetype applied = 0;
    for (int i : applying) {
        if (progress && !progress(applied++, total))
            return std::nullopt;
        const QString token = SmartToken(phrases.alternatives(i));
        const QString upperKey = UpperSameLength(phrases.key(i));
        if (SegmentedText::isSimplePhrase(upperKey))
            current.replaceSimple(PhraseSearcher(upperKey), token, UpperSameLength(token));
        else
            current.replaceGeneral(upperKey, token, UpperSameLength(token));
    }
    return current.text();
}
