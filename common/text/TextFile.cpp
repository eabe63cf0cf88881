#include "TextFile.h"

#include <algorithm>

#include "FileSystemName.h"
#include "LargePages.h"
#include "ReplacingFile.h"
#include "TextCodec.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

QString createError(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason);
}

QString writeError(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot write file \"%1\". %2").arg(path, reason);
}

// All the bytes of an open file. A file of known size is read straight into a buffer of
// that size, in large pages where the system offers them; the rest as it comes.
QByteArray readWhole(QFile& file)
{
    const qint64 size = file.isSequential() ? 0 : file.size();
    if (size <= 0)
        return file.readAll();
    QByteArray bytes(size, Qt::Uninitialized);
    PreferLargePages(bytes.data(), size_t(size));
    qint64 done = 0;
    while (done < size) {
        const qint64 got = file.read(bytes.data() + done, size - done);
        if (got <= 0)
            break;
        done += got;
    }
    bytes.truncate(done);
    // A file that grew while it was read gives the rest too.
    if (done == size && file.error() == QFileDevice::NoError)
        bytes += file.readAll();
    return bytes;
}

} // namespace

QString CannotOpenFileMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason);
}

QString CannotReadFileMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot read file \"%1\". %2").arg(path, reason);
}

Expected<QByteArray> ReadFileBytes(const QString& path)
{
    QFile file;
    if (const std::optional<QString> reason = OpenFileAt(file, path, QIODevice::ReadOnly))
        return Expected<QByteArray>::failure(CannotOpenFileMessage(path, *reason));
    QByteArray bytes = readWhole(file);
    if (file.error() != QFileDevice::NoError)
        return Expected<QByteArray>::failure(
            CannotReadFileMessage(path, file.errorString()));
    return bytes;
}

QString NotRegularFileMessage(const QString& path)
{
    return CannotOpenFileMessage(path, QStringLiteral("Not a regular file"));
}

Expected<QString> ReadRegularTextFile(const QString& path)
{
    if (QFileInfo::exists(path) && !QFileInfo(path).isFile())
        return Expected<QString>::failure(NotRegularFileMessage(path));
    return ReadTextFile(path);
}

QString DecodeUpToNul(const QByteArray& bytes)
{
    // In UTF-16 every ASCII character has a zero byte: the text ends at a NUL character.
    if (HasUtf16ByteOrderMark(bytes)) {
        QString text = DecodeText(bytes);
        if (const qsizetype nul = text.indexOf(QChar(u'\0')); nul >= 0)
            text.truncate(nul);
        return text;
    }
    const qsizetype nul = bytes.indexOf('\0');
    return DecodeText(nul < 0 ? bytes : bytes.left(nul));
}

Expected<QString> ReadTextFile(const QString& path)
{
    const Expected<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes)
        return Expected<QString>::failure(bytes.error());
    return DecodeAsCrLfLines(*bytes);
}

Expected<TextFileContent> ReadTextFileContent(const QString& path)
{
    const Expected<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes)
        return Expected<TextFileContent>::failure(bytes.error());
    return TextFileContent{DecodeAsCrLfLines(*bytes), TextEndsAtNul(*bytes)};
}

bool TextEndsAtNul(const QByteArray& bytes)
{
    return NulOffset(bytes) >= 0;
}

qsizetype NulOffset(const QByteArray& bytes, qsizetype from)
{
    if (HasUtf16ByteOrderMark(bytes)) {
        for (qsizetype at = std::max<qsizetype>(2, from & ~qsizetype(1)); at + 1 < bytes.size(); at += 2)
            if (bytes[at] == 0 && bytes[at + 1] == 0)
                return at;
        return -1;
    }
    return bytes.indexOf('\0', from);
}

QString DecodeAsCrLfLines(const QByteArray& bytes)
{
    if (HasUtf16ByteOrderMark(bytes))
        return JoinLinesCrLf(DecodeUpToNul(bytes));
    return DecodeLinesUpToNul(bytes.constData(), bytes.size());
}

QString WithCrLfBreaks(const QString& text)
{
    const qsizetype n = text.size();
    QString out;
    out.reserve(n + n / 16 + 2);
    qsizetype end = 0;
    ForEachLine(text, [&](qsizetype start, qsizetype length) {
        if (start > 0)
            out.append(u"\r\n");
        out.append(text.constData() + start, length);
        end = start + length;
    });
    if (end < n) // the text ends with a break
        out.append(u"\r\n");
    return out;
}

QString JoinLinesCrLf(const QString& text)
{
    QString out = WithCrLfBreaks(text);
    if (!out.isEmpty() && !out.endsWith(QLatin1String("\r\n")))
        out.append(u"\r\n");
    return out;
}

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    ForEachLine(text, [&](qsizetype start, qsizetype length) { lines.append(text.mid(start, length)); });
    return lines;
}

bool WriteWhole(QIODevice& device, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 put = device.write(bytes.constData() + done, bytes.size() - done);
        if (put <= 0)
            return false;
        done += put;
    }
    return true;
}

Status WriteBytesAtomically(const QString& path, const QByteArray& bytes)
{
    return WriteFilesTogether({{path, bytes}});
}

Status WriteFilesTogether(const QList<std::pair<QString, QByteArray>>& files)
{
    // The unfinished files are dropped when their objects go.
    std::vector<std::unique_ptr<ReplacingFile>> written;
    for (const auto& [path, bytes] : files) {
        auto file = std::make_unique<ReplacingFile>(path);
        if (!file->open(QIODevice::WriteOnly))
            return Status::failure(createError(path, file->errorString()));
        if (!WriteWhole(*file, bytes))
            return Status::failure(writeError(path, file->errorString()));
        written.push_back(std::move(file));
    }
    for (const auto& file : written)
        if (!file->commit())
            return Status::failure(writeError(file->fileName(), file->errorString()));
    return Status::success();
}

Status WriteBytesReplacing(const QString& path, const QByteArray& bytes)
{
    ReplacingFile file(path, {ReplacingFile::LinkPolicy::Replace, false});
    if (!file.open(QIODevice::WriteOnly))
        return Status::failure(createError(path, file.errorString()));
    if (!WriteWhole(file, bytes) || !file.commit())
        return Status::failure(writeError(path, file.errorString()));
    return Status::success();
}

Status WriteTextLines(const QString& path, const QStringList& lines)
{
    QString text;
    qsizetype total = 0;
    for (const QString& line : lines)
        total += line.size() + 2;
    text.reserve(total);
    for (const QString& line : lines) {
        text.append(line);
        text.append(u"\r\n");
    }
    return WriteTextExact(path, text);
}

Status WriteTextAsLines(const QString& path, const QString& text)
{
    return WriteTextExact(path, JoinLinesCrLf(text));
}

Status WriteTextExact(const QString& path, const QString& text)
{
    return WriteBytesAtomically(path, EncodeText(text));
}
