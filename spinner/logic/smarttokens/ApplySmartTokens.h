#pragma once

#include "PhraseList.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The text pass of "Smart Tokens": returns text with every whole-word occurrence of each
// known key outside spin tokens turned into a token of the key and its alternatives,
// adapted to the occurrence's letter case. The result is exactly what applying the
// entries one after another in list order gives: an entry applies only when its key
// occurs in text with A to Z lowered (a key holding A to Z never does), and then
// ReplacePhrase(current text, key, SmartToken(entry), replace-all | ignore-case) yields
// the next text. Entries are picked with one scan of the text, so their number costs
// little. The caller sets the editor's text once with the result.
QString ApplySmartTokens(const PhraseList& phrases, const QString& text);

// The same pass, telling after every entry applied how many of how many are done; when
// progress returns false the pass ends there and nothing is returned, so the caller keeps
// the text as it was.
std::optional<QString> ApplySmartTokens(
    const PhraseList& phrases, const QString& text,
    const std::function<bool(qsizetype applied, qsizetype total)>& progress);

// "{" + piece 0 as stored + "|" + each further piece trimmed of codes 0 to 32 + "}".
QString SmartToken(const QStringList& alternatives);
