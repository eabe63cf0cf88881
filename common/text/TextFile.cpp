#include "TextFile.h"

#include "LargePages.h"
#include "TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Expected<QByteArray>::failure(CannotOpenFileMessage(path, file.errorString()));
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
    if (HasUtf16ByteOrderMark(bytes))
        return DecodeText(bytes).contains(QChar(u'\0'));
    return bytes.contains('\0');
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
    // Unbuffered, so that a disk filling up is reported with its reason by the write that
    // meets it: a failed flush of a buffer or a failed commit only says that it failed.
    // The unfinished files are removed when their objects go.
    std::vector<std::unique_ptr<QSaveFile>> written;
    for (const auto& [path, bytes] : files) {
        auto file = std::make_unique<QSaveFile>(path);
        if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return Status::failure(createError(path, file->errorString()));
        if (!WriteWhole(*file, bytes))
            return Status::failure(QStringLiteral("Cannot write file \"%1\". %2").arg(path, file->errorString()));
        written.push_back(std::move(file));
    }
    for (const auto& file : written)
        if (!file->commit())
            return Status::failure(
                QStringLiteral("Cannot write file \"%1\". %2").arg(file->fileName(), file->errorString()));
    return Status::success();
}

namespace {

// Writes all of bytes to fd, going on after short writes; the errno of the failure, else 0.
int writeAllTo(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        done += n;
    }
    return 0;
}

// A new file beside target with a name of its own; -1 with errno when none can be made.
int createSibling(const QByteArray& target, QByteArray& name)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = target.left(slash + 1);
    const QByteArray base = target.mid(slash + 1);
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + '.' + base + '.' + QByteArray::number(::getpid()) + '-' + QByteArray::number(++counter);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

Status WriteBytesReplacing(const QString& path, const QByteArray& bytes)
{
    // A link is followed, so that the file it leads to is replaced and the link stays.
    const QFileInfo info(path);
    const QString finalPath = info.isSymLink() ? info.symLinkTarget() : path;
    const QByteArray target = QFile::encodeName(finalPath);
    if (::access(target.constData(), F_OK) == 0 && ::access(target.constData(), W_OK) != 0)
        return Status::failure(createError(path, qt_error_string(errno)));
    QByteArray temporary;
    const int fd = createSibling(target, temporary);
    if (fd < 0)
        return Status::failure(createError(path, qt_error_string(errno)));
    int error = writeAllTo(fd, bytes);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return Status::failure(QStringLiteral("Cannot write file \"%1\". %2").arg(path, qt_error_string(error)));
    }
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
