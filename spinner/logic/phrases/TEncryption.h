#pragma once

#include "TCrypt.h"

#include <QtGlobal>

#include <functional>

class QIODevice;

// Decrypts one phrase file: salt (8, 12 or 16 bytes), 2-byte verification value, the
// encrypted data, 10-byte authentication code. One object serves one file.
class TEncryption : public TCrypt {
public:
    // kind 1 once before the header is read, kind 5 after each chunk with its byte count.
    using Progress = std::function<void(TEncryption& sender, quint8 kind, qint64 value)>;

    TEncryption(QByteArray passPhrase, int chunkSize);
    ~TEncryption() override;

    // Why the last DecryptStream returned what it did, for callers that tell the user.
    enum class Outcome { Decrypted, WrongPassPhrase, CutShort, Unauthentic, ReadFailed, WriteFailed };

    void SetProgress(Progress progress) { m_progress = std::move(progress); }

    // source stands at the first byte of the salt; sourceSize is the whole encrypted file's
    // size, from which the data length follows. With no target the data is only
    // authenticated. True only when the verification value matched, every read and write
    // succeeded and the authentication code matched. A wrong verification value writes
    // nothing; a wrong authentication code is found only after all data was written;
    // a source that ends early or a failed write leaves what was written so far.
    bool DecryptStream(QIODevice& source, QIODevice* target, qint64 sourceSize);
    Outcome LastOutcome() const { return m_outcome; }

private:
    void notify(quint8 kind, qint64 value);
    bool fail(Outcome outcome);

    Progress m_progress;
    Outcome m_outcome = Outcome::Decrypted;
};

// The outcome in words: "wrong pass phrase, or not a phrase database", "damaged: …"; the
// read and write failures name the device's reason.
QString DescribeOutcome(TEncryption::Outcome outcome);
