#pragma once

#include "CommandLine.h"
#include "Expected.h"

#include <QStringView>

#include <functional>
#include <vector>

// One reading of an article's text: feed gets the text piece after piece (false when it
// needs no more of it), then finish once.
struct ArticlePass {
    std::function<bool(QStringView piece)> feed;
    std::function<void()> finish = [] {};
};

// Standard input, or the named file, read as ReadArticleInput reads it (the same text, the
// same note on standard error when text after a NUL byte is ignored, the same messages when
// it cannot be read), but never held whole: the text is decoded in pieces of at most about
// pieceBytes bytes and handed to each pass in turn, as often as there are passes. Whether
// the bytes are UTF-8 is known only at their end, so they are looked through once before
// the first pass; a pipe or a device, which cannot be read again, is first copied to a
// temporary file that has no name and goes when the reading ends. ignored, when given,
// tells where text after a NUL byte was left unread; with noteIgnored false standard error
// is left to the caller.
Status ReadArticleInPieces(const QString& pathOrEmpty, const std::vector<ArticlePass>& passes,
                           IgnoredAfterNul* ignored = nullptr, bool noteIgnored = true,
                           qsizetype pieceBytes = 1 << 20);
