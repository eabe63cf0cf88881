#include "EncryptPhraseFile.h"

#include <QtEndian>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <memory>

std::optional<QByteArray> EncryptPhraseFile(const QByteArray& plain, const QByteArray& passPhrase,
                                            QByteArray salt)
{
    if (passPhrase.size() > 128)
        return std::nullopt;
    const int mode = passPhrase.size() < 32 ? 1 : passPhrase.size() < 48 ? 2 : 3;
    const int keyLength = 8 * mode + 8;
    const int saltLength = 4 * mode + 4;
    if (salt.isEmpty()) {
        salt.resize(saltLength);
        if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), saltLength) != 1)
            return std::nullopt;
    }
    if (salt.size() != saltLength)
        return std::nullopt;

    unsigned char derived[66];
    if (PKCS5_PBKDF2_HMAC_SHA1(passPhrase.constData(), int(passPhrase.size()),
                               reinterpret_cast<const unsigned char*>(salt.constData()), saltLength,
                               1000, 2 * keyLength + 2, derived) != 1)
        return std::nullopt;

    const EVP_CIPHER* cipher = mode == 1 ? EVP_aes_128_ecb() : mode == 2 ? EVP_aes_192_ecb() : EVP_aes_256_ecb();
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), cipher, nullptr, derived, nullptr) != 1)
        return std::nullopt;
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);

    QByteArray out = salt;
    out.append(reinterpret_cast<const char*>(derived + 2 * keyLength), 2);
    const qsizetype dataStart = out.size();
    out.append(plain);
    auto* data = reinterpret_cast<unsigned char*>(out.data()) + dataStart;

    unsigned char counter[16] = {};
    unsigned char pad[16];
    quint64 value = 0;
    for (qsizetype i = 0; i < plain.size(); i += 16) {
        qToLittleEndian<quint64>(++value, counter);
        int written = 0;
        if (EVP_EncryptUpdate(ctx.get(), pad, &written, counter, 16) != 1)
            return std::nullopt;
        for (qsizetype j = i; j < plain.size() && j < i + 16; ++j)
            data[j] ^= pad[j - i];
    }

    unsigned char code[EVP_MAX_MD_SIZE];
    unsigned int codeLength = 0;
    if (!HMAC(EVP_sha1(), derived + keyLength, keyLength, data, size_t(plain.size()), code, &codeLength))
        return std::nullopt;
    out.append(reinterpret_cast<const char*>(code), 10);
    return out;
}
