#pragma once

#include <QString>
#include <QStringList>

// Cuts text at every occurrence of delimiter (exact, case-sensitive, non-overlapping).
// n occurrences give n + 1 pieces, empty ones included; an empty delimiter is never found.
// pieces is emptied first.
void SplitText(const QString& delimiter, const QString& text, QStringList& pieces);
QStringList SplitText(const QString& delimiter, const QString& text);
