#pragma once

#include <QString>

// How an occurrence is written, knowing only the capitals A to Z: 2 when it holds nothing
// but A to Z and spaces (a lone capital included), 1 when it starts with A to Z and holds
// something else, 0 otherwise (also for an empty text).
int MatchCaseKind(const QString& s);
