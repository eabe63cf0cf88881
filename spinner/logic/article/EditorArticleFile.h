#pragma once

#include "Expected.h"
#include "TextFile.h"

#include <QString>

// The largest article file the editor opens: the size its large-article work is measured
// at (opening, typing, undo); a larger file would take the memory of several copies of it.
inline constexpr qint64 kMaxEditorArticleBytes = qint64(100) * 1024 * 1024;

// An article file read for the editor as ReadTextFileContent reads it. Refused before anything is
// read: a path that is not a regular file (a pipe would block, a device might never end)
// and a file larger than kMaxEditorArticleBytes, with a message naming the limit.
Expected<TextFileContent> ReadEditorArticle(const QString& path);
