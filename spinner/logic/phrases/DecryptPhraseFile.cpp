#include "DecryptPhraseFile.h"

#include "TEncryption.h"

#include <QFile>

Expected<bool> DecryptPhraseFile(const QString& sourcePath, const QString& targetPath,
                                 const QByteArray& passPhrase)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return Expected<bool>::failure(
            QStringLiteral("Cannot open file \"%1\". %2").arg(sourcePath, source.errorString()));
    QFile target(targetPath);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Expected<bool>::failure(
            QStringLiteral("Cannot create file \"%1\". %2").arg(targetPath, target.errorString()));

    TEncryption decryptor(passPhrase, kPhraseFileChunkSize);
    const bool ok = decryptor.DecryptStream(source, &target, source.size());
    if (!target.flush())
        return false;
    return ok;
}

QString TooLargeForPhraseDatabase(const QString& path, qint64 size)
{
    return QStringLiteral("\"%1\" is too large for a phrase database (%2 bytes; at most %3)")
        .arg(path)
        .arg(size)
        .arg(kMaxPhraseDatabaseSize);
}
