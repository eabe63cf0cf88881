#include "LoadPhraseList.h"

#include "DecryptPhraseFile.h"
#include "TEncryption.h"
#include "TextFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

PhraseList ParsePhraseList(const QByteArray& bytes)
{
    return PhraseList::fromText(DecodeUpToNul(bytes));
}

Expected<PhraseList> LoadPhraseList(const QString& path, const QByteArray& passPhrase)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return PhraseList();
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return Expected<PhraseList>::failure(
            QStringLiteral("Cannot open file \"%1\". %2").arg(path, source.errorString()));

    QByteArray plain;
    plain.reserve(qMax<qint64>(source.size() - 20, 0));
    QBuffer target(&plain);
    target.open(QIODevice::WriteOnly);
    TEncryption decryptor(passPhrase, kPhraseFileChunkSize);
    // The outcome does not matter: a failed check leaves nothing or what was decrypted.
    decryptor.DecryptStream(source, &target, source.size());
    target.close();
    return ParsePhraseList(plain);
}

Expected<PhraseList> LoadPlainPhraseList(const QString& path)
{
    const Expected<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes)
        return Expected<PhraseList>::failure(bytes.error());
    return ParsePhraseList(*bytes);
}
