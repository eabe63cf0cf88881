#pragma once

#include <QString>

// The exact number of ways text can resolve, in decimal: for a token, the sum over its
// alternatives of the product of their inner tokens' counts; the text's count is the
// product of its tokens'. Malformed parts count as the resolver treats them: an unclosed
// "{" is a literal (the tokens inside it still multiply), and a stray "}" ends counting.
// Memory stays within a few bytes per character of text, whatever its braces.
QString CountSpinVersions(const QString& text);
