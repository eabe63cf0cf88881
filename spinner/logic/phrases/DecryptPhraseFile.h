#pragma once

#include "Expected.h"

#include <QByteArray>
#include <QString>

// Decrypts the phrase file at sourcePath into targetPath (created or emptied first) in
// chunks of 256 KiB. The value is what TEncryption::DecryptStream returned; the target
// then holds what it wrote: nothing after a wrong verification value, all data after a
// wrong authentication code. A source that cannot be opened or a target that cannot be
// created is a failure with the reason.
Expected<bool> DecryptPhraseFile(const QString& sourcePath, const QString& targetPath,
                                 const QByteArray& passPhrase);

constexpr int kPhraseFileChunkSize = 262144;

// The largest phrase database that is read: the shipped one is a few megabytes, and a
// bigger file is damaged or not a phrase database at all, not something to hold in memory.
constexpr qint64 kMaxPhraseDatabaseSize = 256 * 1024 * 1024;

// The refusal of a file above that size.
QString TooLargeForPhraseDatabase(const QString& path, qint64 size);
