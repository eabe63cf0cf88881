#include "TCrypt.h"

#include <QtEndian>

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <algorithm>
#include <cstring>

namespace {

// Counter blocks are encrypted in batches: one library call per 16 bytes would cost more
// than the cipher itself.
constexpr int kBatchBlocks = 256;
constexpr int kBatchBytes = kBatchBlocks * 16;

const EVP_CIPHER* cipherForMode(int mode)
{
    switch (mode) {
    case 1:
        return EVP_aes_128_ecb();
    case 2:
        return EVP_aes_192_ecb();
    default:
        return EVP_aes_256_ecb();
    }
}

} // namespace

struct TCrypt::Context {
    Context()
    {
        std::memset(counters, 0, sizeof counters);
        cipher = EVP_CIPHER_CTX_new();
        mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
        hmac = mac ? EVP_MAC_CTX_new(mac) : nullptr;
    }
    ~Context()
    {
        EVP_MAC_CTX_free(hmac);
        EVP_MAC_free(mac);
        EVP_CIPHER_CTX_free(cipher);
    }

    std::uint64_t counter = 0;
    int position = kBatchBytes; // an exhausted batch: the first byte calls for a new block
    bool ready = false;
    alignas(16) unsigned char counters[kBatchBytes];
    alignas(16) unsigned char keystream[kBatchBytes];
    EVP_CIPHER_CTX* cipher = nullptr;
    EVP_MAC* mac = nullptr;
    EVP_MAC_CTX* hmac = nullptr;
};

TCrypt::TCrypt(QByteArray passPhrase, int chunkSize)
    : m_keyMode(KeyModeFor(passPhrase.size()))
    , m_context(std::make_unique<Context>())
    , m_passPhrase(std::move(passPhrase))
    , m_chunkSize(std::max(chunkSize, 1))
    , m_chunkBuffer(std::make_unique<unsigned char[]>(m_chunkSize))
{
}

TCrypt::~TCrypt() = default;

int TCrypt::KeyModeFor(qsizetype passPhraseLength)
{
    if (passPhraseLength < 32)
        return 1;
    if (passPhraseLength < 48)
        return 2;
    return 3;
}

bool TCrypt::SetupContext(const unsigned char* salt, std::array<unsigned char, kVerifierLength>& verifier)
{
    Context& c = *m_context;
    c.ready = false;
    if (m_passPhrase.size() > kMaxPassPhraseLength || !c.cipher || !c.hmac)
        return false;

    const int keyLength = KeyLength();
    unsigned char derived[2 * 32 + kVerifierLength];
    const int derivedLength = 2 * keyLength + kVerifierLength;
    if (PKCS5_PBKDF2_HMAC_SHA1(m_passPhrase.constData(), int(m_passPhrase.size()), salt, SaltLength(),
                               kIterations, derivedLength, derived) != 1)
        return false;

    if (EVP_EncryptInit_ex(c.cipher, cipherForMode(m_keyMode), nullptr, derived, nullptr) != 1)
        return false;
    EVP_CIPHER_CTX_set_padding(c.cipher, 0);

    char digest[] = "SHA1";
    const OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_end(),
    };
    if (EVP_MAC_init(c.hmac, derived + keyLength, size_t(keyLength), params) != 1)
        return false;

    verifier = {derived[2 * keyLength], derived[2 * keyLength + 1]};
    c.counter = 0;
    c.position = kBatchBytes;
    c.ready = true;
    return true;
}

void TCrypt::Authenticate(const unsigned char* data, qsizetype size)
{
    if (m_context->ready && size > 0)
        EVP_MAC_update(m_context->hmac, data, size_t(size));
}

void TCrypt::refillKeystream()
{
    Context& c = *m_context;
    // Bytes 0 to 7 hold the counter, least significant first; bytes 8 to 15 stay zero.
    for (int block = 0; block < kBatchBlocks; ++block)
        qToLittleEndian<quint64>(++c.counter, c.counters + block * 16);
    int written = 0;
    EVP_EncryptUpdate(c.cipher, c.keystream, &written, c.counters, kBatchBytes);
    c.position = 0;
}

void TCrypt::ApplyKeystream(unsigned char* data, qsizetype size)
{
    Context& c = *m_context;
    if (!c.ready)
        return;
    while (size > 0) {
        if (c.position == kBatchBytes)
            refillKeystream();
        const qsizetype n = std::min<qsizetype>(size, kBatchBytes - c.position);
        const unsigned char* key = c.keystream + c.position;
        qsizetype i = 0;
        for (; i + 8 <= n; i += 8) {
            quint64 word;
            quint64 pad;
            std::memcpy(&word, data + i, 8);
            std::memcpy(&pad, key + i, 8);
            word ^= pad;
            std::memcpy(data + i, &word, 8);
        }
        for (; i < n; ++i)
            data[i] ^= key[i];
        c.position += int(n);
        data += n;
        size -= n;
    }
}

std::optional<std::array<unsigned char, TCrypt::kCodeLength>> TCrypt::FinishCode()
{
    unsigned char full[EVP_MAX_MD_SIZE];
    size_t length = 0;
    const bool ready = m_context->ready;
    m_context->ready = false;
    if (!ready || EVP_MAC_final(m_context->hmac, full, &length, sizeof full) != 1
        || length < size_t(kCodeLength))
        return std::nullopt;
    std::array<unsigned char, kCodeLength> code;
    std::memcpy(code.data(), full, kCodeLength);
    return code;
}
