#include "DecryptIntoFile.h"

#include "DecryptPhraseFile.h"
#include "FileSystemName.h"
#include "ReplacingFile.h"
#include "TEncryption.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <memory>

namespace {

QString quoted(const QString& path)
{
    return u'"' + path + u'"';
}

} // namespace

bool IsSameFile(const QString& first, const QString& second)
{
    struct stat a {};
    struct stat b {};
    return ::stat(EncodeFileName(first).constData(), &a) == 0
        && ::stat(EncodeFileName(second).constData(), &b) == 0 && a.st_dev == b.st_dev
        && a.st_ino == b.st_ino;
}

Status DecryptIntoFile(const QString& sourcePath, const QString& targetPath, const QByteArray& passPhrase)
{
    QFile file;
    if (const std::optional<QString> reason = OpenFileAt(file, sourcePath, QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("Cannot open file %1. %2").arg(quoted(sourcePath), *reason));
    const auto readError = [&](const QIODevice& device) {
        return Status::failure(QStringLiteral("Cannot read file %1. %2").arg(quoted(sourcePath), device.errorString()));
    };

    // The decryption needs the source's size up front, which a pipe does not tell.
    QIODevice* source = &file;
    qint64 size = file.size();
    QByteArray piped;
    QBuffer buffer(&piped);
    if (!QFileInfo(sourcePath).isFile()) {
        piped = file.read(kMaxPhraseDatabaseSize + 1);
        if (file.error() != QFileDevice::NoError)
            return readError(file);
        if (piped.size() > kMaxPhraseDatabaseSize)
            return Status::failure(TooLargeForPhraseDatabase(sourcePath, piped.size()));
        buffer.open(QIODevice::ReadOnly);
        source = &buffer;
        size = piped.size();
    } else if (size > kMaxPhraseDatabaseSize) {
        // Refused before any of it is decrypted into a temporary file of its size.
        return Status::failure(TooLargeForPhraseDatabase(sourcePath, size));
    }

    // The phrase list in clear is the owner's alone when it is a new file; a file it
    // replaces keeps its permissions, and a device or a pipe is written into.
    ReplacingFile target(targetPath, {ReplacingFile::LinkPolicy::Follow, true, 0600});
    if (!target.open(QIODevice::WriteOnly))
        return Status::failure(
            QStringLiteral("Cannot create file %1. %2").arg(quoted(targetPath), target.errorString()));

    TEncryption decryptor(passPhrase, kPhraseFileChunkSize);
    if (!decryptor.DecryptStream(*source, &target, size)) {
        const QString writeReason = target.errorString();
        target.cancelWriting();
        switch (decryptor.LastOutcome()) {
        case TEncryption::Outcome::ReadFailed:
            return readError(*source);
        case TEncryption::Outcome::WriteFailed:
            return Status::failure(QStringLiteral("Cannot write file %1. %2").arg(quoted(targetPath), writeReason));
        default:
            return Status::failure(QStringLiteral("Cannot decrypt %1: %2")
                                       .arg(quoted(sourcePath), DescribeOutcome(decryptor.LastOutcome())));
        }
    }
    if (!target.commit())
        return Status::failure(
            QStringLiteral("Cannot write file %1. %2").arg(quoted(targetPath), target.errorString()));
    return Status::success();
}
