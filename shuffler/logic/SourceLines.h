#pragma once

#include "Expected.h"

#include <QString>
#include <QStringList>

// The tips or titles of a source pane's text: its lines (ended by CR, LF or CR LF; a NUL
// ends the text) that hold more than characters of code 0 to 32, exactly as typed, in order.
QStringList SourceEntries(const QString& text);

// How many lines of text are titles or tips.
int CountNonBlankLines(const QString& text);

// A tips or titles file as a pane shows it: every line break made CR LF, nothing added at
// the end, a NUL ending the text.
Expected<QString> ReadSourceFile(const QString& path);

