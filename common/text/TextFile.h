#pragma once

#include "Expected.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <utility>

class QIODevice;

// Text files of both programs. Reading as lines: a line ends at CR LF, a lone CR or a
// lone LF, a NUL byte ends the text, and the lines are joined with CR LF after every
// line, the last one included. Bytes are decoded by DecodeText; writes are UTF-8 and
// atomic, so a failed write leaves the earlier file whole.

// The whole file as bytes; the reason names the file and the system's cause.
Expected<QByteArray> ReadFileBytes(const QString& path);
// The messages of a file that cannot be opened or read, with the system's reason.
QString CannotOpenFileMessage(const QString& path, const QString& reason);
QString CannotReadFileMessage(const QString& path, const QString& reason);

// The file read as lines and joined with CR LF after every line.
Expected<QString> ReadTextFile(const QString& path);

// ReadTextFile of a regular file (or a link to one), for settings and other small files the
// programs read on their own: anything else is refused before it is opened, since a pipe
// would block the reader and a device might never end.
Expected<QString> ReadRegularTextFile(const QString& path);
// The refusal of such a path: "Cannot open file "<path>". Not a regular file".
QString NotRegularFileMessage(const QString& path);
// A file's text as ReadTextFile gives it, and whether a NUL ended it before the file's end
// (a binary file, or text with a stray NUL), so that the reader can say so.
struct TextFileContent {
    QString text;
    bool endedAtNul = false;
};
Expected<TextFileContent> ReadTextFileContent(const QString& path);

// The bytes hold a NUL where their text ends early: a NUL character in UTF-16 text, a NUL
// byte in any other.
bool TextEndsAtNul(const QByteArray& bytes);
// Where the text of bytes ends at a NUL (its offset in bytes), or -1: a NUL character in
// UTF-16 text, a NUL byte in any other. from is where to start looking (a piece just read).
qsizetype NulOffset(const QByteArray& bytes, qsizetype from = 0);

// Decoded text up to its first NUL (a NUL character in UTF-16 text, else a NUL byte),
// without touching its line breaks.
QString DecodeUpToNul(const QByteArray& bytes);

// The text of a file's bytes as ReadTextFile gives it: JoinLinesCrLf(DecodeUpToNul(bytes)),
// without a whole intermediate copy for bytes that are not UTF-16.
QString DecodeAsCrLfLines(const QByteArray& bytes);

// Calls visit(start, length) for each line of text: CR LF, a lone CR or a lone LF ends a
// line, and a final break adds no empty line.
template <typename Visit>
void ForEachLine(QStringView text, Visit visit)
{
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        visit(start, i - start);
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        visit(start, n - start);
}

// The lines of a text: the breaks above separate them, a final break adds no empty line.
QStringList SplitLines(const QString& text);

// text with every line break (CR, LF or CR LF) made CR LF; nothing added at the end.
QString WithCrLfBreaks(const QString& text);

// text with every line break made CR LF and CR LF after the last line; empty stays empty.
QString JoinLinesCrLf(const QString& text);

// Writes each line followed by CR LF.
Status WriteTextLines(const QString& path, const QStringList& lines);

// Writes the lines of text (as SplitLines finds them), each followed by CR LF.
Status WriteTextAsLines(const QString& path, const QString& text);

// Writes text exactly as it stands.
Status WriteTextExact(const QString& path, const QString& text);
Status WriteBytesAtomically(const QString& path, const QByteArray& bytes);

// Writes bytes as a file of a run into a folder (see ReplacingFile): written whole before it
// replaces the file of that name, which keeps its permissions; a link at path is replaced,
// not followed, so nothing is written outside the folder; a device or a pipe at path is
// written into. Unlike WriteBytesAtomically it does not wait for the disk after each file,
// which a run that writes thousands of them cannot afford. An existing file that may not
// be written is refused.
Status WriteBytesReplacing(const QString& path, const QByteArray& bytes);

// Writes several files atomically and together: every file is written whole before the
// first one replaces its earlier version, so a failed write changes none of them. These
// are files the user names: a link is followed and stays; a replaced file keeps its
// permissions; a device or a pipe is written into, never replaced (see ReplacingFile).
Status WriteFilesTogether(const QList<std::pair<QString, QByteArray>>& files);

// Writes every byte to an open device, going on after a short write. A disk that fills up
// first accepts part of the bytes without an error; only the next write gives the reason,
// which the device then holds when this returns false.
bool WriteWhole(QIODevice& device, const QByteArray& bytes);
