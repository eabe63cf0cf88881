#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <optional>

class QFile;

// File names as the file system holds them: bytes, which need not be UTF-8. A name is
// decoded as UTF-8 where it is, and every byte of it that is not becomes a character of
// its own (U+DC80 to U+DCFF, which UTF-8 text never holds), so that encoding gives back the
// very same bytes and a name with such a byte can be opened, written and shown.
QString DecodeFileName(const QByteArray& bytes);
QByteArray EncodeFileName(const QString& name);

// Whether path names an existing folder (links followed).
bool IsExistingFolder(const QString& path);

// Opens file, a QFile not yet open, on the file at path (which QFile alone cannot open when
// its name has bytes that are not UTF-8); the system's reason when it cannot.
std::optional<QString> OpenFileAt(QFile& file, const QString& path, QIODevice::OpenMode mode);
