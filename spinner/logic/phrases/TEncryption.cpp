#include "TEncryption.h"

#include "TextFile.h"

#include <QIODevice>
#include <QString>

#include <algorithm>
#include <cstring>

namespace {

// Reads up to size bytes, going on after short reads (pipes and sockets deliver in
// pieces); stops at the end of the source or on an error (-1 when nothing was read).
qint64 readUpTo(QIODevice& source, unsigned char* into, qint64 size)
{
    qint64 total = 0;
    while (total < size) {
        const qint64 got = source.read(reinterpret_cast<char*>(into) + total, size - total);
        if (got < 0)
            return total > 0 ? total : -1;
        if (got == 0) {
            if (!source.isSequential() || !source.waitForReadyRead(-1))
                break;
            continue;
        }
        total += got;
    }
    return total;
}

} // namespace

TEncryption::TEncryption(QByteArray passPhrase, int chunkSize)
    : TCrypt(std::move(passPhrase), chunkSize)
{
}

TEncryption::~TEncryption() = default;

void TEncryption::notify(quint8 kind, qint64 value)
{
    if (m_progress)
        m_progress(*this, kind, value);
}

bool TEncryption::fail(Outcome outcome)
{
    m_outcome = outcome;
    return false;
}

bool TEncryption::DecryptStream(QIODevice& source, QIODevice* target, qint64 sourceSize)
{
    m_outcome = Outcome::Decrypted;
    notify(1, 0);

    unsigned char salt[16];
    const int saltLength = SaltLength();
    const qint64 saltRead = readUpTo(source, salt, saltLength);
    if (saltRead < 0)
        return fail(Outcome::ReadFailed);
    if (saltRead != saltLength)
        return fail(Outcome::WrongPassPhrase);
    std::array<unsigned char, kVerifierLength> expected{};
    if (!SetupContext(salt, expected))
        return fail(Outcome::WrongPassPhrase);
    unsigned char stored[kVerifierLength];
    if (readUpTo(source, stored, kVerifierLength) != kVerifierLength
        || std::memcmp(stored, expected.data(), kVerifierLength) != 0)
        return fail(Outcome::WrongPassPhrase);

    qint64 remaining = sourceSize - saltLength - kVerifierLength - kCodeLength;
    if (remaining < 0)
        return fail(Outcome::CutShort);

    unsigned char* buffer = ChunkBuffer();
    do {
        const qint64 wanted = std::min<qint64>(ChunkSize(), remaining);
        const qint64 got = wanted > 0 ? source.read(reinterpret_cast<char*>(buffer), wanted) : 0;
        if (got < 0)
            return fail(Outcome::ReadFailed);
        notify(5, got);
        Authenticate(buffer, got);
        ApplyKeystream(buffer, got);
        if (target
            && !WriteWhole(*target, QByteArray::fromRawData(reinterpret_cast<const char*>(buffer), got)))
            return fail(Outcome::WriteFailed);
        remaining -= got;
        if (got == 0 && remaining > 0 && !(source.isSequential() && source.waitForReadyRead(-1)))
            return fail(Outcome::CutShort); // the source ended before the data did
    } while (remaining > 0);

    // Code bytes that cannot be read count as zero.
    unsigned char code[kCodeLength] = {};
    readUpTo(source, code, kCodeLength);
    const auto computed = FinishCode();
    if (!computed || std::memcmp(computed->data(), code, kCodeLength) != 0)
        return fail(Outcome::Unauthentic);
    return true;
}

QString DescribeOutcome(TEncryption::Outcome outcome)
{
    switch (outcome) {
    case TEncryption::Outcome::Decrypted:
        return QStringLiteral("decrypted");
    case TEncryption::Outcome::WrongPassPhrase:
        return QStringLiteral("wrong pass phrase, or not a phrase database");
    case TEncryption::Outcome::CutShort:
        return QStringLiteral("damaged: the file is cut short");
    case TEncryption::Outcome::Unauthentic:
        return QStringLiteral("damaged: authentication failed");
    case TEncryption::Outcome::ReadFailed:
        return QStringLiteral("the file could not be read");
    case TEncryption::Outcome::WriteFailed:
        return QStringLiteral("the decrypted data could not be written");
    }
    return {};
}
