#include "SpellingIssues.h"

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}

bool isApostrophe(QChar c)
{
    return c == u'\'' || c == QChar(0x2019);
}

// Characters that end an internet address or mail address as written in an article.
bool endsAddress(QChar c)
{
    return c.isSpace() || c == u'{' || c == u'|' || c == u'}' || c == u'(' || c == u')' || c == u'<'
        || c == u'>' || c == u'"';
}

bool looksLikeAddress(QStringView chunk)
{
    if (chunk.contains(QLatin1String("://")) || chunk.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return true;
    const qsizetype at = chunk.indexOf(u'@');
    return at > 0 && chunk.indexOf(u'.', at) > at + 1;
}

// Marks the stretches of the line that are internet or mail addresses.
QList<std::pair<int, int>> addressRanges(const QString& line)
{
    QList<std::pair<int, int>> ranges;
    int i = 0;
    const int n = int(line.size());
    while (i < n) {
        while (i < n && endsAddress(line[i]))
            ++i;
        const int start = i;
        while (i < n && !endsAddress(line[i]))
            ++i;
        if (i > start && looksLikeAddress(QStringView(line).mid(start, i - start)))
            ranges.append({start, i});
    }
    return ranges;
}

bool hasDigit(QStringView word)
{
    for (QChar c : word)
        if (c.isDigit())
            return true;
    return false;
}

bool hasLetter(QStringView word)
{
    for (QChar c : word)
        if (c.isLetter())
            return true;
    return false;
}

bool hasLower(QStringView word)
{
    for (QChar c : word)
        if (c.isLower())
            return true;
    return false;
}

// "THe", "WOrd": two capitals, then lower case.
bool isDualCapitals(QStringView word)
{
    return word.size() >= 3 && word[0].isUpper() && word[1].isUpper() && hasLower(word.mid(2));
}

bool onlySpaceBetween(const QString& line, int from, int to)
{
    if (from >= to)
        return false;
    for (int i = from; i < to; ++i)
        if (!line[i].isSpace())
            return false;
    return true;
}

} // namespace

QString FixDualCapitals(const QString& word)
{
    if (!isDualCapitals(word))
        return word;
    QString fixed = word;
    fixed[1] = fixed[1].toLower();
    return fixed;
}

QList<SpellingIssue> FindSpellingIssues(const QString& line, const SpellDictionary& dictionary,
                                        const SpellingOptions& options)
{
    QList<SpellingIssue> issues;
    const QList<std::pair<int, int>> addresses =
        options.ignoreInternetAddresses ? addressRanges(line) : QList<std::pair<int, int>>();
    qsizetype nextAddress = 0;

    QString previousWord;
    int previousEnd = -1;
    const int n = int(line.size());
    int i = 0;
    while (i < n) {
        if (!isWordChar(line[i])) {
            ++i;
            continue;
        }
        const int start = i;
        while (i < n && (isWordChar(line[i])
                         || (isApostrophe(line[i]) && i + 1 < n && isWordChar(line[i + 1]))))
            ++i;
        const int length = i - start;

        while (nextAddress < addresses.size() && addresses[nextAddress].second <= start)
            ++nextAddress;
        if (nextAddress < addresses.size() && addresses[nextAddress].first <= start) {
            previousWord.clear();
            continue;
        }

        const QString word = line.mid(start, length);
        const bool repeated = onlySpaceBetween(line, previousEnd, start)
            && word.compare(previousWord, Qt::CaseInsensitive) == 0;
        previousWord = word;
        previousEnd = i;

        if (!hasLetter(word) || dictionary.isAccepted(word))
            continue;
        if (options.ignoreWordsWithDigits && hasDigit(word))
            continue;
        if (options.ignoreAllCapitals && !hasLower(word))
            continue;
        if (isDualCapitals(word)) {
            // "THe" is a slip of the Shift key: flagged as such, or else checked as "The".
            if (options.flagDualCapitals) {
                issues.append({start, length, SpellingIssue::DualCapitals});
                continue;
            }
            if (!dictionary.check(FixDualCapitals(word)))
                issues.append({start, length, SpellingIssue::Misspelt});
        } else if (!dictionary.check(word)) {
            issues.append({start, length, SpellingIssue::Misspelt});
        } else if (options.flagRepeatedWords && repeated) {
            issues.append({start, length, SpellingIssue::Repeated});
        }
    }
    return issues;
}
