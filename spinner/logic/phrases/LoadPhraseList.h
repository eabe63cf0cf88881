#pragma once

#include "Expected.h"
#include "PhraseList.h"

#include <QByteArray>
#include <QString>

// Loads the phrase list from the encrypted phrase file at path, decrypting it in memory
// (the plain list never touches the disk). Nothing of a database that does not check out
// is used: no file at path (or an empty path, or a folder), a wrong pass phrase, a damaged
// header and damaged data all give an empty list without failing the load; problem, when
// given, is set to why the list is empty (empty when the database loaded whole). A file
// that exists but cannot be opened or read, or that is larger than a phrase database may
// be, is a failure with the reason.
Expected<PhraseList> LoadPhraseList(const QString& path, const QByteArray& passPhrase,
                                    QString* problem = nullptr);

// The phrase list of a database: it loads whole or not at all. A missing file, a wrong pass
// phrase and damaged data are failures with the reason.
Expected<PhraseList> LoadWholePhraseList(const QString& path, const QByteArray& passPhrase);

// The refusal of a database that did not load whole: "Cannot load phrase database "<path>": <problem>".
QString CannotLoadPhraseDatabase(const QString& path, const QString& problem);

// The phrase list of a plain phrase-list file (the decrypted line format).
Expected<PhraseList> LoadPlainPhraseList(const QString& path);

// Decrypted bytes as the phrase list: text up to the first NUL, UTF-8 when valid else
// Windows-1252, one entry per line.
PhraseList ParsePhraseList(const QByteArray& bytes);
