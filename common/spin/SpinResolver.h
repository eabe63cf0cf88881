#pragma once

#include "RandomSource.h"

#include <QString>

// Spin syntax: "{" opens a token, "}" closes it, "|" separates its alternatives; tokens nest.
// Returns one version of text with every resolvable token replaced by one of its
// alternatives. Tokens are resolved in the order of their closing braces; each one
// reseeds the generator and draws once, and one more reseed closes the call (none for an
// empty text). An unclosed "{" stays as a literal; a stray "}" ends resolution and it and
// everything after it are kept as they stand. An empty token "{}" resolves to nothing.
QString ResolveSpinText(const QString& text, RandomSource& random);
