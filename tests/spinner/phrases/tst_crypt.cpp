#include "DecryptPhraseFile.h"
#include "TEncryption.h"

#include "../../tools/phrasedb/ZipAesEntry.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <algorithm>

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace {

const QByteArray kPass = "tuvo47mzqe";

QByteArray sampleBytes(qsizetype size, quint32 seed = 12345)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = char(seed >> 24);
    }
    return bytes;
}

int modeFor(const QByteArray& pass)
{
    return pass.size() < 32 ? 1 : pass.size() < 48 ? 2 : 3;
}

// Key material as the layout defines it, straight from the library: AES key, HMAC key,
// verification value.
QByteArray derive(const QByteArray& pass, const QByteArray& salt)
{
    const int k = 8 * modeFor(pass) + 8;
    QByteArray dk(2 * k + 2, Qt::Uninitialized);
    PKCS5_PBKDF2_HMAC_SHA1(pass.constData(), int(pass.size()),
                           reinterpret_cast<const uchar*>(salt.constData()), int(salt.size()), 1000,
                           int(dk.size()), reinterpret_cast<uchar*>(dk.data()));
    return dk;
}

QByteArray aesBlock(const QByteArray& key, const QByteArray& block)
{
    const EVP_CIPHER* cipher = key.size() == 16 ? EVP_aes_128_ecb()
        : key.size() == 24                      ? EVP_aes_192_ecb()
                                                : EVP_aes_256_ecb();
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, cipher, nullptr, reinterpret_cast<const uchar*>(key.constData()), nullptr);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    QByteArray out(16, Qt::Uninitialized);
    int n = 0;
    EVP_EncryptUpdate(ctx, reinterpret_cast<uchar*>(out.data()), &n,
                      reinterpret_cast<const uchar*>(block.constData()), 16);
    EVP_CIPHER_CTX_free(ctx);
    return out;
}

QByteArray counterBlock(quint64 value)
{
    QByteArray block(16, '\0');
    qToLittleEndian<quint64>(value, block.data());
    return block;
}

QByteArray hmacCode(const QByteArray& key, const QByteArray& data)
{
    uchar md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    HMAC(EVP_sha1(), key.constData(), int(key.size()), reinterpret_cast<const uchar*>(data.constData()),
         size_t(data.size()), md, &n);
    return QByteArray(reinterpret_cast<const char*>(md), 10);
}

// A phrase file built block by block from the library's primitives, independently of the
// decryptor's batching.
QByteArray referenceFile(const QByteArray& pass, const QByteArray& salt, const QByteArray& plain)
{
    const int k = 8 * modeFor(pass) + 8;
    const QByteArray dk = derive(pass, salt);
    QByteArray cipher = plain;
    for (qsizetype i = 0; i < cipher.size(); ++i) {
        if (i % 16 == 0) {
            const QByteArray pad = aesBlock(dk.left(k), counterBlock(quint64(i / 16 + 1)));
            for (qsizetype j = i; j < qMin(i + 16, cipher.size()); ++j)
                cipher[j] = char(cipher[j] ^ pad[j - i]);
        }
    }
    return salt + dk.mid(2 * k, 2) + cipher + hmacCode(dk.mid(k, k), cipher);
}

struct Outcome {
    bool ok;
    QByteArray output;
};

Outcome decrypt(const QByteArray& file, const QByteArray& pass = kPass, int chunk = 262144,
                qint64 sourceSize = -1)
{
    QByteArray source = file;
    QBuffer in(&source);
    in.open(QIODevice::ReadOnly);
    QByteArray output;
    QBuffer out(&output);
    out.open(QIODevice::WriteOnly);
    TEncryption decryptor(pass, chunk);
    const bool ok = decryptor.DecryptStream(in, &out, sourceSize < 0 ? file.size() : sourceSize);
    return {ok, output};
}

// Hands out at most 7 bytes per read, as a pipe may.
class TricklingDevice : public QIODevice {
public:
    explicit TricklingDevice(QByteArray bytes) : m_bytes(std::move(bytes)) { open(ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 max) override
    {
        const qint64 n = std::min<qint64>({max, 7, m_bytes.size() - m_at});
        memcpy(data, m_bytes.constData() + m_at, size_t(n));
        m_at += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_at = 0;
};

// Accepts limit bytes, then fails every write.
class FullDisk : public QIODevice {
public:
    explicit FullDisk(qint64 limit) : m_limit(limit) { open(WriteOnly | Unbuffered); }
    QByteArray written;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (written.size() + size > m_limit)
            return -1;
        written.append(data, size);
        return size;
    }

private:
    qint64 m_limit;
};

} // namespace

class TestCrypt : public QObject {
    Q_OBJECT

private slots:
    void sevenZipFilesDecrypt_data();
    void sevenZipFilesDecrypt();
    void chunkSizesGiveTheSameOutput();
    void counterLayout();
    void bitFlipTouchesOneBit();
    void shortAndFailingFiles_data();
    void shortAndFailingFiles();
    void sourceEndingEarlyKeepsWhatWasDecrypted();
    void shortReadsAndFailedWrites();
    void decryptPhraseFile();
};

void TestCrypt::sevenZipFilesDecrypt_data()
{
    QTest::addColumn<QByteArray>("pass");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("saltLength");
    QTest::addColumn<qsizetype>("size");
    QTest::newRow("default pass phrase, mode 1") << kPass << 1 << 8 << qsizetype(70001);
    QTest::newRow("31 characters, mode 1") << QByteArray(31, 'a') << 1 << 8 << qsizetype(4096);
    QTest::newRow("32 characters, mode 2") << QByteArray(32, 'b') << 2 << 12 << qsizetype(4097);
    QTest::newRow("47 characters, mode 2") << QByteArray(47, 'c') << 2 << 12 << qsizetype(15);
    QTest::newRow("48 characters, mode 3") << QByteArray(48, 'd') << 3 << 16 << qsizetype(1);
    QTest::newRow("64 characters, mode 3") << QByteArray(64, 'e') << 3 << 16 << qsizetype(300000);
}

// Files written by an independent implementation of the layout: 7-Zip's ZIP AES entries.
void TestCrypt::sevenZipFilesDecrypt()
{
    QFETCH(QByteArray, pass);
    QFETCH(int, mode);
    QFETCH(int, saltLength);
    QFETCH(qsizetype, size);
    QString sevenZip = QStandardPaths::findExecutable(QStringLiteral("7zz"));
    if (sevenZip.isEmpty())
        sevenZip = QStandardPaths::findExecutable(QStringLiteral("7z"));
    if (sevenZip.isEmpty())
        QSKIP("7-Zip (package 7zip) is not installed");

    QTemporaryDir dir;
    const QByteArray plain = sampleBytes(size, quint32(size));
    QFile plainFile(dir.filePath(QStringLiteral("phrases.txt")));
    QVERIFY(plainFile.open(QIODevice::WriteOnly));
    plainFile.write(plain);
    plainFile.close();
    QProcess zip;
    zip.setWorkingDirectory(dir.path());
    zip.start(sevenZip, {QStringLiteral("a"), QStringLiteral("-tzip"), QStringLiteral("-mm=Copy"),
                         QStringLiteral("-mem=AES%1").arg(64 * mode + 64),
                         QStringLiteral("-p") + QString::fromLatin1(pass), QStringLiteral("out.zip"),
                         QStringLiteral("phrases.txt")});
    QVERIFY(zip.waitForFinished(60000));
    QCOMPARE(zip.exitCode(), 0);
    QFile archive(dir.filePath(QStringLiteral("out.zip")));
    QVERIFY(archive.open(QIODevice::ReadOnly));
    QString error;
    const auto entry = ReadZipAesEntry(archive.readAll(), &error);
    QVERIFY2(entry, qPrintable(error));
    QCOMPARE(entry->strength, mode);
    QCOMPARE(entry->data.size(), saltLength + 2 + size + 10);

    TEncryption decryptor(pass, 262144);
    QCOMPARE(decryptor.KeyMode(), mode);
    QCOMPARE(decryptor.SaltLength(), saltLength);
    const Outcome result = decrypt(entry->data, pass);
    QVERIFY(result.ok);
    QVERIFY(result.output == plain);
}

void TestCrypt::chunkSizesGiveTheSameOutput()
{
    const QByteArray plain = sampleBytes(9000);
    const QByteArray file = referenceFile(kPass, "saltsalt", plain);
    for (int chunk : {1, 16, 17, 262144}) {
        const Outcome result = decrypt(file, kPass, chunk);
        QVERIFY2(result.ok, qPrintable(QString::number(chunk)));
        QVERIFY2(result.output == plain, qPrintable(QString::number(chunk)));
    }
}

// Keystream block n is AES of a counter block holding n in bytes 0 to 7, least
// significant first: block 256 is 00 01 00 ... A counter laid out otherwise still passes
// the authentication code, so the output bytes themselves are compared.
void TestCrypt::counterLayout()
{
    const QByteArray salt = "\x01\x02\x03\x04\x05\x06\x07\x08";
    const QByteArray dk = derive(kPass, salt);
    const QByteArray zeros(4096 + 5, '\0');
    const QByteArray file = salt + dk.mid(32, 2) + zeros + hmacCode(dk.mid(16, 16), zeros);
    const Outcome result = decrypt(file, kPass, 17);
    QVERIFY(result.ok);
    QByteArray block256(16, '\0');
    block256[1] = 1;
    QCOMPARE(result.output.mid(4080, 16).toHex(), aesBlock(dk.left(16), block256).toHex());
    QCOMPARE(result.output.left(16).toHex(), aesBlock(dk.left(16), counterBlock(1)).toHex());
    QCOMPARE(result.output.mid(4096, 5).toHex(), aesBlock(dk.left(16), counterBlock(257)).left(5).toHex());
}

void TestCrypt::bitFlipTouchesOneBit()
{
    const QByteArray plain = sampleBytes(1000);
    QByteArray file = referenceFile(kPass, "12345678", plain);
    const qsizetype at = 517;
    file[10 + at] = char(file[10 + at] ^ 0x10);
    const Outcome result = decrypt(file);
    QVERIFY(!result.ok);
    QByteArray expected = plain;
    expected[at] = char(expected[at] ^ 0x10);
    QVERIFY(result.output == expected);
}

void TestCrypt::shortAndFailingFiles_data()
{
    const QByteArray salt = "abcdefgh";
    const QByteArray dk = derive(kPass, salt);
    const QByteArray empty = salt + dk.mid(32, 2) + hmacCode(dk.mid(16, 16), {});
    const QByteArray full = referenceFile(kPass, salt, "some plain text");
    QByteArray badCode = full;
    badCode[badCode.size() - 1] = char(badCode.back() ^ 1);
    QByteArray badVerifier = full;
    badVerifier[8] = char(badVerifier[8] ^ 1);

    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("pass");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("output");
    QTest::newRow("nominal") << full << kPass << true << QByteArray("some plain text");
    QTest::newRow("20 bytes: empty data") << empty << kPass << true << QByteArray();
    QTest::newRow("19 bytes") << empty.left(19) << kPass << false << QByteArray();
    QTest::newRow("header only") << empty.left(10) << kPass << false << QByteArray();
    QTest::newRow("nothing") << QByteArray() << kPass << false << QByteArray();
    QTest::newRow("wrong pass phrase") << full << QByteArray("tuvo47mzqf") << false << QByteArray();
    QTest::newRow("damaged verification value") << badVerifier << kPass << false << QByteArray();
    QTest::newRow("damaged code keeps the data") << badCode << kPass << false << QByteArray("some plain text");
    QTest::newRow("pass phrase of 128 bytes") << referenceFile(QByteArray(128, 'x'), QByteArray(16, 's'), "abc")
                                              << QByteArray(128, 'x') << true << QByteArray("abc");
    QTest::newRow("pass phrase of 129 bytes") << referenceFile(QByteArray(129, 'x'), QByteArray(16, 's'), "abc")
                                              << QByteArray(129, 'x') << false << QByteArray();
}

void TestCrypt::shortAndFailingFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, pass);
    QFETCH(bool, ok);
    QFETCH(QByteArray, output);
    const Outcome result = decrypt(file, pass);
    QCOMPARE(result.ok, ok);
    QCOMPARE(result.output, output);
}

void TestCrypt::sourceEndingEarlyKeepsWhatWasDecrypted()
{
    const QByteArray plain = sampleBytes(3000);
    const QByteArray file = referenceFile(kPass, "saltsalt", plain);
    const Outcome result = decrypt(file.left(10 + 1234), kPass, 100, file.size());
    QVERIFY(!result.ok);
    QVERIFY(result.output == plain.left(1234));
}

void TestCrypt::shortReadsAndFailedWrites()
{
    const QByteArray plain = sampleBytes(5000);
    const QByteArray file = referenceFile(kPass, "saltsalt", plain);

    TricklingDevice trickle(file);
    QByteArray output;
    QBuffer out(&output);
    out.open(QIODevice::WriteOnly);
    QVERIFY(TEncryption(kPass, 4096).DecryptStream(trickle, &out, file.size()));
    QVERIFY(output == plain);

    QByteArray source = file;
    QBuffer in(&source);
    in.open(QIODevice::ReadOnly);
    FullDisk disk(2048);
    QVERIFY(!TEncryption(kPass, 1024).DecryptStream(in, &disk, file.size()));
    QVERIFY(disk.written == plain.left(2048));

    // No target: authentication only.
    in.seek(0);
    QVERIFY(TEncryption(kPass, 1024).DecryptStream(in, nullptr, file.size()));
}

void TestCrypt::decryptPhraseFile()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("longphrs.dat"));
    const QString target = dir.filePath(QStringLiteral("longphrs.sim"));
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(referenceFile(kPass, "saltsalt", "quick|fast\r\n"));
    file.close();

    auto result = DecryptPhraseFile(source, target, kPass);
    QVERIFY(result && *result);
    QFile plain(target);
    QVERIFY(plain.open(QIODevice::ReadOnly));
    QCOMPARE(plain.readAll(), QByteArray("quick|fast\r\n"));
    plain.close();

    result = DecryptPhraseFile(source, target, "another");
    QVERIFY(result && !*result);
    QCOMPARE(QFileInfo(target).size(), 0);

    QVERIFY(!DecryptPhraseFile(dir.filePath(QStringLiteral("missing.dat")), target, kPass));
    QVERIFY(!DecryptPhraseFile(source, dir.filePath(QStringLiteral("no/such/folder/out")), kPass));
}

QTEST_GUILESS_MAIN(TestCrypt)
#include "tst_crypt.moc"
