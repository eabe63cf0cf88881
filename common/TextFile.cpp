/*
 * Reads and writes whole files and hands failures back as messages naming the path and the reason.
 * Text read by ReadTextFile comes back with CR LF after each line, whatever the encoding. The text
 * writers all end in WriteTextExact, which encodes to UTF-8 and passes the bytes to
 * WriteBytesAtomically, where the target is replaced only at the commit.
 */
#include "TextFile.h"

#include "TextCodec.h"

#include <QFile>
#include <QSaveFile>

namespace {

QString openError(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason);
}

QString createError(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason);
}

} // namespace

Expected<QByteArray> ReadFileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Expected<QByteArray>::failure(openError(path, file.errorString()));
    QByteArray bytes = file.readAll();
    // readAll returns what it got before an error, so only this check tells a broken read from a
    // complete or empty file.
    if (file.error() != QFileDevice::NoError)
        return Expected<QByteArray>::failure(
            QStringLiteral("Cannot read file \"%1\". %2").arg(path, file.errorString()));
    return bytes;
}

QString DecodeUpToNul(const QByteArray& bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    return DecodeText(nul < 0 ? bytes : bytes.left(nul));
}

Expected<QString> ReadTextFile(const QString& path)
{
    const Expected<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes)
        return Expected<QString>::failure(bytes.error());
    return JoinLinesCrLf(DecodeUpToNul(*bytes));
}

QString WithCrLfBreaks(const QString& text)
{
    const qsizetype n = text.size();
    QString out;
    // Room for one added character in sixteen plus a final break; a text with shorter lines merely
    // reallocates.
    out.reserve(n + n / 16 + 2);
    qsizetype end = 0;
    ForEachLine(text, [&](qsizetype start, qsizetype length) {
        // The break goes before each line but the first, so a text without a final break gains
        // none here. For "a\nb" the second line starts at 2 and the result is "a\r\nb".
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
    // Empty text stays empty instead of becoming one blank line, and a final break already there
    // is not doubled.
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
        // A device may take fewer bytes than offered, so the loop goes on from there. Zero counts
        // as failure too, or the loop might never end.
        if (put <= 0)
            return false;
        done += put;
    }
    return true;
}

Status WriteBytesAtomically(const QString& path, const QByteArray& bytes)
{
    // Unbuffered, so that a disk filling up is reported with its reason by the write that
    // meets it: a failed flush of a buffer or a failed commit only says that it failed.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Status::failure(createError(path, file.errorString()));
    if (!WriteWhole(file, bytes)) {
        // Taken before cancelWriting, so the message keeps the reason of the failed write whatever
        // cancelling does to the device.
        const QString reason = file.errorString();
        file.cancelWriting();
        return Status::failure(
            QStringLiteral("Cannot write file \"%1\". %2").arg(path, reason));
    }
    if (!file.commit())
        return Status::failure(
            QStringLiteral("Cannot write file \"%1\". %2").arg(path, file.errorString()));
    return Status::success();
}

// Adds a break after each element, the last included, and leaves breaks inside an element as they
// are. An empty list writes an empty file.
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

// Leaves line breaks as they stand and adds neither a final break nor a byte-order mark.
Status WriteTextExact(const QString& path, const QString& text)
{
    return WriteBytesAtomically(path, EncodeText(text));
}
