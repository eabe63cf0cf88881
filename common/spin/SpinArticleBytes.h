#pragma once

#include "CommandLine.h"
#include "Expected.h"
#include "RandomSource.h"

#include <QByteArray>
#include <QString>

#include <functional>

// One spun version of an article file's bytes: what resolving the file read as a text file
// gives (up to a NUL byte, UTF-8 or else Windows-1252, lines joined with CR LF), written as
// UTF-8 through write in large pieces, in one pass and without a whole copy of the text. A
// blank article writes nothing and draws nothing.
void SpinArticleBytes(const QByteArray& bytes, RandomSource& random,
                      const std::function<void(const char* data, qsizetype size)>& write);

// SpinArticleBytes of the file at path, never held whole: it is read in pieces through one
// small buffer, twice, once to learn where its text ends, how it is encoded and whether it
// is blank and to make the draws, and once to write the alternatives chosen, so that no
// token's text is held until it closes. Fails as ReadFileBytes does when the file cannot be
// opened or read. Standard input (path empty or "-"), a pipe or a device, which cannot be
// read twice, and UTF-16 text are read as ReadArticleInPieces reads them, at any size.
// ignored, when given, tells where text after a NUL byte was left unread.
Status SpinArticleFile(const QString& path, RandomSource& random,
                       const std::function<void(const char* data, qsizetype size)>& write,
                       IgnoredAfterNul* ignored = nullptr);
