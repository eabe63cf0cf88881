#pragma once

#include <QString>
#include <QStringList>

// Folders searched for the read-only data the programs ship (the phrase database, the
// thesaurus): the executable's own folder first (a portable copy), then the installed data
// folder beside it (<prefix>/share/wordloom for <prefix>/bin), then the data folder the
// build was configured for.
QStringList DataFolders();

// The first existing fileName in DataFolders(); the executable's folder when none has it,
// so a message about a missing file names the first place looked at.
QString LocateDataFile(const QString& fileName);
