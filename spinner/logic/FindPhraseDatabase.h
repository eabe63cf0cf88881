#pragma once

#include <QString>
#include <QStringList>

// Where longphrs.dat may lie, in the order they are tried: beside the executable in
// programDir, then the installed data folders (<prefix>/share/loomcraft relative to the
// executable's bin folder, then each system data folder's loomcraft folder).
QStringList PhraseDatabaseCandidates(const QString& programDir);

// The first candidate that exists, or an empty string.
QString FindPhraseDatabase(const QString& programDir);

inline constexpr char kPhraseDatabaseName[] = "longphrs.dat";
