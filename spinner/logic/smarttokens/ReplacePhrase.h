#pragma once

#include <QFlags>
#include <QString>

enum class ReplaceOption {
    ReplaceAll = 0x1,
    IgnoreCase = 0x2,
};
Q_DECLARE_FLAGS(ReplaceOptions, ReplaceOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(ReplaceOptions)

// Replaces whole-word occurrences of phrase outside spin tokens by token, adapted to the
// occurrence's letter case (MatchCaseKind: 0 as is, 1 CapitalizeAlternatives, 2 a to z
// raised). An occurrence stays when a letter or digit touches it on either side or when
// the brace depth before it is above zero; the depth counts "{" and "}" between
// occurrences and is never reset, so a stray "}" can make it negative. With IgnoreCase
// text and phrase are compared upper-cased letter by letter (UpperSameLength); without
// ReplaceAll only the first occurrence is considered. An empty phrase changes nothing.
QString ReplacePhrase(const QString& text, const QString& phrase, const QString& token,
                      ReplaceOptions options);

// A text together with its UpperSameLength form, so that a series of replacements need
// not upper-case the whole text again for each one.
struct CasedText {
    QString text;
    QString upper;
};

// ReplacePhrase with both options over a CasedText; upperPhrase and upperToken are the
// UpperSameLength forms of the phrase and the token.
CasedText ReplacePhraseCased(const CasedText& in, const QString& upperPhrase, const QString& token,
                             const QString& upperToken);
