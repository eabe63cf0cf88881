#pragma once

#include <QChar>
#include <QString>

// The share of the article's countable characters that lie inside spin tokens, 0 to 100.
// Braces, CR, LF and blanks never count; every other character counts, and counts as
// outside only at nesting depth exactly 0 (so a character after an unmatched "}" is
// inside). 0 when nothing counts. One pass, no yielding.
float UniqueContentPercent(const QString& text);
// The figure from the counts: total counted characters, outside of them at depth 0.
float UniqueContentPercentOf(qint64 total, qint64 outside);

// The figure with the pattern "##0.##": at least one integer digit, at most two decimals
// rounded half away from zero, no trailing zeros; decimalSeparator between the parts
// (the window passes the user's locale separator, the CLI a point).
QString FormatUniquePercent(float percent, QChar decimalSeparator = u'.');

// The meter's caption, e.g. "Unique Content: 66.67%".
QString UniqueContentCaption(float percent, QChar decimalSeparator = u'.');

// UniqueContentCaption(UniqueContentPercent(text), decimalSeparator).
QString UniqueContentCaptionFor(const QString& text, QChar decimalSeparator = u'.');
