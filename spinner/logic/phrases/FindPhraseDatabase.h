#pragma once

#include <QString>
#include <QStringList>

// Where longphrs.dat may lie, in the order they are tried: beside the executable in
// programDir, then the installed data folder relative to it (<prefix>/share/wordloom for
// <prefix>/bin), then the program's other data folders (DataFolders()).
QStringList PhraseDatabaseCandidates(const QString& programDir);

// The first candidate that exists, or an empty string.
QString FindPhraseDatabase(const QString& programDir);

inline constexpr char kPhraseDatabaseName[] = "longphrs.dat";
