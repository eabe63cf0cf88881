#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

// The key material and running state behind the phrase file's cipher: PBKDF2-HMAC-SHA1
// (1000 iterations) over the pass phrase and the file's salt gives the AES key, the HMAC
// key and a 2-byte verification value; AES in the encrypt direction over a little-endian
// 64-bit counter (bytes 8 to 15 zero, first value 1) gives the keystream; HMAC-SHA1 over
// the ciphertext, cut to 10 bytes, authenticates it. The key size follows from the pass
// phrase's length in bytes: up to 31 AES-128, up to 47 AES-192, else AES-256.
class TCrypt {
public:
    static constexpr int kIterations = 1000;
    static constexpr qsizetype kMaxPassPhraseLength = 128;
    static constexpr int kVerifierLength = 2;
    static constexpr int kCodeLength = 10;

    TCrypt(QByteArray passPhrase, int chunkSize);
    virtual ~TCrypt();
    TCrypt(const TCrypt&) = delete;
    TCrypt& operator=(const TCrypt&) = delete;

    static int KeyModeFor(qsizetype passPhraseLength);
    int KeyMode() const { return m_keyMode; }
    int KeyLength() const { return 8 * m_keyMode + 8; }
    int SaltLength() const { return 4 * m_keyMode + 4; }
    const QByteArray& PassPhrase() const { return m_passPhrase; }
    int ChunkSize() const { return m_chunkSize; }

protected:
    // Derives the keys from salt (SaltLength() bytes) and starts the counter and the HMAC
    // afresh. False when the pass phrase is refused (too long) or the library fails.
    bool SetupContext(const unsigned char* salt, std::array<unsigned char, kVerifierLength>& verifier);
    // Feeds ciphertext to the HMAC.
    void Authenticate(const unsigned char* data, qsizetype size);
    // XORs data with the next size keystream bytes; the position carries over between calls.
    void ApplyKeystream(unsigned char* data, qsizetype size);
    // The first 10 bytes of the HMAC over everything authenticated since SetupContext;
    // nothing when the context was never set up or the library fails.
    std::optional<std::array<unsigned char, kCodeLength>> FinishCode();

    unsigned char* ChunkBuffer() { return m_chunkBuffer.get(); }

private:
    struct Context;

    void refillKeystream();

    int m_keyMode;
    std::unique_ptr<Context> m_context;
    QByteArray m_passPhrase;
    int m_chunkSize;
    std::unique_ptr<unsigned char[]> m_chunkBuffer;
};
