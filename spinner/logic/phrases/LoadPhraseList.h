#pragma once

#include "Expected.h"
#include "PhraseList.h"

#include <QByteArray>
#include <QString>

// Loads the phrase list from the encrypted phrase file at path, decrypting it in memory
// (the plain list never touches the disk). No file at path (or an empty path): an empty
// list. Wrong pass phrase or damaged header: an empty list. Damaged data: whatever was
// decrypted, line by line. None of these fails the load; problem, when given, is set to
// why the list is not the whole database (empty when it is). A file that exists but cannot
// be opened or read, or that is larger than a phrase database may be, is a failure with
// the reason.
Expected<PhraseList> LoadPhraseList(const QString& path, const QByteArray& passPhrase,
                                    QString* problem = nullptr);

// The phrase list of a database the user named: it loads whole or not at all. A missing
// file, a wrong pass phrase and damaged data are failures with the reason.
Expected<PhraseList> LoadWholePhraseList(const QString& path, const QByteArray& passPhrase);

// The phrase list of a plain phrase-list file (the decrypted line format).
Expected<PhraseList> LoadPlainPhraseList(const QString& path);

// Decrypted bytes as the phrase list: text up to the first NUL, UTF-8 when valid else
// Windows-1252, one entry per line.
PhraseList ParsePhraseList(const QByteArray& bytes);
