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

Expected<PhraseList> LoadPhraseList(const QString& path, const QByteArray& passPhrase, QString* problem)
{
    if (problem)
        problem->clear();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        if (problem && !path.isEmpty())
            *problem = QFileInfo::exists(path) ? QStringLiteral("not a regular file") : QStringLiteral("no such file");
        return PhraseList();
    }
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return Expected<PhraseList>::failure(
            QStringLiteral("Cannot open file \"%1\". %2").arg(path, source.errorString()));
    // Checked before the plain text's room is taken: a damaged size must not claim the memory.
    if (source.size() > kMaxPhraseDatabaseSize)
        return Expected<PhraseList>::failure(TooLargeForPhraseDatabase(path, source.size()));

    QByteArray plain;
    plain.reserve(qMax<qint64>(source.size() - 20, 0));
    QBuffer target(&plain);
    target.open(QIODevice::WriteOnly);
    TEncryption decryptor(passPhrase, kPhraseFileChunkSize);
    // What was decrypted before a failed check is not to be trusted: none of it is used.
    if (!decryptor.DecryptStream(source, &target, source.size())) {
        if (decryptor.LastOutcome() == TEncryption::Outcome::ReadFailed)
            return Expected<PhraseList>::failure(
                QStringLiteral("Cannot read file \"%1\". %2").arg(path, source.errorString()));
        if (problem)
            *problem = DescribeOutcome(decryptor.LastOutcome());
        return PhraseList();
    }
    target.close();
    return ParsePhraseList(plain);
}

Expected<PhraseList> LoadWholePhraseList(const QString& path, const QByteArray& passPhrase)
{
    if (!QFileInfo(path).isFile())
        return Expected<PhraseList>::failure(QFileInfo::exists(path)
                                                 ? NotRegularFileMessage(path)
                                                 : QStringLiteral("Cannot open file \"%1\". No such file").arg(path));
    QString problem;
    Expected<PhraseList> list = LoadPhraseList(path, passPhrase, &problem);
    if (list && !problem.isEmpty())
        return Expected<PhraseList>::failure(CannotLoadPhraseDatabase(path, problem));
    return list;
}

QString CannotLoadPhraseDatabase(const QString& path, const QString& problem)
{
    return QStringLiteral("Cannot load phrase database \"%1\": %2").arg(path, problem);
}

Expected<PhraseList> LoadPlainPhraseList(const QString& path)
{
    const Expected<QByteArray> bytes = ReadFileBytes(path);
    if (!bytes)
        return Expected<PhraseList>::failure(bytes.error());
    return ParsePhraseList(*bytes);
}
