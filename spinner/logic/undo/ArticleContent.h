#pragma once

#include "ColourRun.h"

#include <QString>

// The article's whole content as the undo ring keeps it: the text, line breaks as CR LF,
// and its colours.
struct ArticleContent {
    QString text;
    ColourRuns colours;

    friend bool operator==(const ArticleContent&, const ArticleContent&) = default;
};
