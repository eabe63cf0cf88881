#pragma once

#include <QString>

// Removes leading and trailing characters of code 0 to 32 (and only those: no other
// Unicode blanks).
QString TrimText(const QString& text);

// True when text holds nothing but characters of code 0 to 32.
bool IsBlankText(const QString& text);
