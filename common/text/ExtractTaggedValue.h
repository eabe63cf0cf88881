#pragma once

#include <QString>

// Reads the value between openingTag and the next closingTag from workingText and
// consumes workingText up to the closing tag, so that successive calls on one working
// text find keys only in the order they are read. Tags match with a-z folded to A-Z
// and every other character exact. Offset is 0 for every caller.
QString ExtractTaggedValue(QString& workingText, const QString& openingTag,
                           const QString& closingTag, int offset = 0);

// 0-based index of tag in text at or after from, with the tag comparison above; -1 when absent.
qsizetype FindTag(const QString& text, const QString& tag, qsizetype from = 0);
