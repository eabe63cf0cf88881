#pragma once

#include "RandomSource.h"

#include <QByteArray>

#include <functional>

// One spun version of an article file's bytes: what resolving the file read as a text file
// gives (up to a NUL byte, UTF-8 or else Windows-1252, lines joined with CR LF), written as
// UTF-8 through write in large pieces, in one pass and without a whole copy of the text. A
// blank article writes nothing and draws nothing.
void SpinArticleBytes(const QByteArray& bytes, RandomSource& random,
                      const std::function<void(const char* data, qsizetype size)>& write);
