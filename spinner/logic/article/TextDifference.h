#pragma once

#include <QString>

// The one stretch in which two texts differ: replacing removed characters at start of the
// old text with inserted gives the new text. Never cuts a CR LF pair in two.
struct TextDifference {
    qsizetype start = 0;
    qsizetype removed = 0;
    QString inserted;
};

TextDifference FindTextDifference(const QString& from, const QString& to);
