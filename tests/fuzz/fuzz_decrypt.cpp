#include "FuzzTargets.h"
#include "TEncryption.h"

#include <QBuffer>

#include <openssl/evp.h>

#include <cstdlib>

namespace {

// The salt and verification value that open a file under the fuzz pass phrase, so that
// most inputs reach the keystream and the authentication code, not only the header check.
QByteArray validHeader(const QByteArray& passPhrase, int saltLength, int keyLength)
{
    QByteArray salt(saltLength, '\x5A');
    QByteArray derived(2 * keyLength + 2, '\0');
    PKCS5_PBKDF2_HMAC_SHA1(passPhrase.constData(), int(passPhrase.size()),
                           reinterpret_cast<const unsigned char*>(salt.constData()), saltLength, 1000,
                           int(derived.size()), reinterpret_cast<unsigned char*>(derived.data()));
    return salt + derived.right(2);
}

} // namespace

// First byte: bit 0 keeps the input as a whole file (arbitrary header), bits 1-2 pick the
// pass phrase length (key mode), bits 3-7 the chunk size. Decryption must never crash,
// never write more than the data, and report false for anything it cannot authenticate.
int Fuzz_decrypt(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    static const QByteArray phrases[] = {QByteArray("tuvo47mzqe"), QByteArray(40, 'k'), QByteArray(100, 'p'),
                                         QByteArray(129, 'x')};
    const QByteArray& passPhrase = phrases[(data[0] >> 1) & 3];
    const int chunkSize = 1 + (data[0] >> 3) * 37;
    const QByteArray body(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QByteArray file = body;
    if (!(data[0] & 1) && passPhrase.size() <= 128) {
        static QByteArray headers[4];
        QByteArray& header = headers[(data[0] >> 1) & 3];
        if (header.isEmpty()) {
            const int mode = TCrypt::KeyModeFor(passPhrase.size());
            header = validHeader(passPhrase, 4 * mode + 4, 8 * mode + 8);
        }
        file = header + body;
    }
    QBuffer source(&file);
    source.open(QIODevice::ReadOnly);
    QByteArray plain;
    QBuffer target(&plain);
    target.open(QIODevice::WriteOnly);
    TEncryption decryption(passPhrase, chunkSize);
    const bool ok = decryption.DecryptStream(source, &target, file.size());
    if (plain.size() > file.size())
        std::abort();
    if (ok && file.size() < 20)
        std::abort();
    return 0;
}
