#pragma once

#include "Expected.h"

#include <QString>

// Where a save dialog of the article starts: the file last opened; before any Open, the
// program's folder when the user may write there (a portable copy), otherwise the user's
// documents folder, since an installed program lives in a folder the user cannot write.
// A folder is given with a trailing '/', so that the dialog opens inside it.
Expected<QString> SaveDialogStart(const QString& lastOpenedFile, const QString& programFolder);
