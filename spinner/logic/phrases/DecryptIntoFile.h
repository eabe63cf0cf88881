#pragma once

#include "Expected.h"

#include <QByteArray>
#include <QString>

// Decrypts the phrase database at sourcePath into targetPath whole or not at all: the plain
// text goes to a temporary file in the target's folder, readable by its owner only, which
// replaces the target only when every byte decrypted and the authentication code matched.
// A failure says why and leaves the target exactly as it was, with no plain text behind.
// A source larger than a phrase database may be is refused before anything is written; one
// that is not a regular file (a pipe) is read whole first, up to that size.
Status DecryptIntoFile(const QString& sourcePath, const QString& targetPath, const QByteArray& passPhrase);

// True when both paths lead to one existing file, through links and other names too.
bool IsSameFile(const QString& first, const QString& second);
