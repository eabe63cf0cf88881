#include "ReplacePhrase.h"

#include "CapitalizeAlternatives.h"
#include "MatchCaseKind.h"
#include "TextCase.h"

namespace {

QString adaptToken(const QString& token, const QString& matched)
{
    switch (MatchCaseKind(matched)) {
    case 1:
        return CapitalizeAlternatives(token);
    case 2:
        return UpperAsciiLetters(token);
    default:
        return token;
    }
}

// text is searched through compared (the same length); upperOut, when given, receives
// compared's counterpart of the result, with upperToken for every replacement.
QString replace(const QString& text, const QString& compared, const QString& phrase,
                const QString& token, bool all, QString* upperOut, const QString& upperToken)
{
    const qsizetype n = text.size();
    const qsizetype length = phrase.size();
    QString result;
    result.reserve(n + n / 8);
    if (upperOut) {
        upperOut->clear();
        upperOut->reserve(n + n / 8);
    }
    auto keep = [&](qsizetype from, qsizetype count) {
        result.append(QStringView(text).mid(from, count));
        if (upperOut)
            upperOut->append(QStringView(compared).mid(from, count));
    };

    qsizetype depth = 0;
    qsizetype pos = 0;
    const QChar* u = compared.constData();
    while (pos < n) {
        const qsizetype m = length == 0 ? -1 : compared.indexOf(phrase, pos, Qt::CaseSensitive);
        if (m < 0) {
            keep(pos, n - pos);
            break;
        }
        for (qsizetype i = pos; i <= m; ++i) {
            if (u[i] == u'{')
                ++depth;
            else if (u[i] == u'}')
                --depth;
        }
        const bool touching = IsWordCharacterAt(compared, m - 1) || IsWordCharacterAt(compared, m + length);
        keep(pos, m - pos);
        if (depth > 0 || touching) {
            keep(m, length);
        } else {
            result.append(adaptToken(token, text.mid(m, length)));
            if (upperOut)
                upperOut->append(upperToken);
        }
        pos = m + length;
        if (!all) {
            keep(pos, n - pos);
            break;
        }
    }
    return result;
}

} // namespace

QString ReplacePhrase(const QString& text, const QString& phrase, const QString& token,
                      ReplaceOptions options)
{
    const bool all = options.testFlag(ReplaceOption::ReplaceAll);
    if (options.testFlag(ReplaceOption::IgnoreCase))
        return replace(text, UpperSameLength(text), UpperSameLength(phrase), token, all, nullptr, {});
    return replace(text, text, phrase, token, all, nullptr, {});
}

CasedText ReplacePhraseCased(const CasedText& in, const QString& upperPhrase, const QString& token,
                             const QString& upperToken)
{
    CasedText out;
    out.text = replace(in.text, in.upper, upperPhrase, token, true, &out.upper, upperToken);
    return out;
}
