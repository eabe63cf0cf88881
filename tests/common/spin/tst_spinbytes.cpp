// The one-pass spin of an article file's bytes against the plain road: read as a text
// file, resolve, join the lines with CR LF, encode as UTF-8. Same output, same draws.
#include "CountingSeedSource.h"
#include "SpinArticleBytes.h"
#include "SpinResolver.h"
#include "TextFile.h"
#include "TrimText.h"

#include <QTemporaryDir>
#include <QTest>

#include <random>
#include <thread>

#include <sys/stat.h>

namespace {

struct Spun {
    QByteArray out;
    int reseeds = 0;
    qsizetype largestWrite = 0;
};

Spun plainRoad(const QByteArray& bytes, std::uint64_t seed)
{
    CountingRandom random(seed);
    Spun spun;
    const QString text = JoinLinesCrLf(DecodeUpToNul(bytes));
    if (!IsBlankText(text))
        spun.out = JoinLinesCrLf(ResolveSpinText(text, *random.random)).toUtf8();
    spun.reseeds = random.seeds->reseeds;
    return spun;
}

Spun onePass(const QByteArray& bytes, std::uint64_t seed)
{
    CountingRandom random(seed);
    Spun spun;
    SpinArticleBytes(bytes, *random.random, [&](const char* data, qsizetype size) {
        spun.out.append(data, size);
        spun.largestWrite = std::max(spun.largestWrite, size);
    });
    spun.reseeds = random.seeds->reseeds;
    return spun;
}

// The same read from a file in pieces.
Spun fromFile(const QString& path, std::uint64_t seed)
{
    CountingRandom random(seed);
    Spun spun;
    const Status read = SpinArticleFile(path, *random.random, [&](const char* data, qsizetype size) {
        spun.out.append(data, size);
        spun.largestWrite = std::max(spun.largestWrite, size);
    });
    if (!read)
        qWarning() << read.error();
    spun.reseeds = random.seeds->reseeds;
    return spun;
}

// Random bytes rich in spin syntax and line breaks; with foreign set, also bytes that make
// the article Windows-1252, a NUL now and then and a byte-order mark at the start.
QByteArray randomArticle(unsigned seed, qsizetype size, bool foreign)
{
    static const char* const plain[] = {"a", "bc", " ", "{", "{", "|", "}", "}", "\r", "\n",
                                        "\r\n", "\xC3\xA9", "\xE2\x82\xAC"};
    static const char* const odd[] = {"\xE9", "\x80", "\x9F"};
    std::mt19937 gen(seed);
    QByteArray bytes = foreign && gen() % 2 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    while (bytes.size() < size) {
        if (foreign && gen() % 500 == 0)
            bytes += odd[gen() % 3];
        else if (foreign && gen() % 20000 == 0)
            bytes += '\0';
        else
            bytes += plain[gen() % 13];
    }
    return bytes;
}

} // namespace

class TestSpinBytes : public QObject {
    Q_OBJECT
private slots:
    void sameAsThePlainRoad_data();
    void sameAsThePlainRoad();
    void settledOutputLeavesInPieces();
    void unreadableFile();
    void pipeIsReadOnce();
};

void TestSpinBytes::sameAsThePlainRoad_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("blank") << QByteArray(" \r\n\t\n");
    QTest::newRow("blank after a byte-order mark") << QByteArray("\xEF\xBB\xBF  \r\n");
    QTest::newRow("nominal") << QByteArray("The {quick|fast|rapid} fox.\r\nA {b|{c|d}} e\r\n");
    QTest::newRow("no closing brace") << QByteArray("a {b|c");
    QTest::newRow("stray closing brace first") << QByteArray("} {a|b}\n");
    QTest::newRow("stray closing brace later") << QByteArray("{a|b} } {c|d}\rx\ny");
    QTest::newRow("unpaired opening brace") << QByteArray("{{a|b}");
    QTest::newRow("extra closing brace") << QByteArray("{a|b}}");
    QTest::newRow("empty token") << QByteArray("x{}y{|}z");
    QTest::newRow("bar outside tokens") << QByteArray("a|b");
    QTest::newRow("breaks of every kind inside a token") << QByteArray("{one\rtwo|th\nree|f\r\nour}\r");
    QTest::newRow("NUL ends the article") << QByteArray("{a|b}\0{c|d}", 11);
    QTest::newRow("Windows-1252") << QByteArray("caf\xE9 {\x80|\x9F}");
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF{\xC3\xA9|e}");
    // Every reader skips a second mark right after the first, and only that one.
    QTest::newRow("two byte-order marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF{a|b}");
    QTest::newRow("three byte-order marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBFx");
    QTest::newRow("two byte-order marks, then blanks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF \r\n");
    QTest::newRow("two byte-order marks, nothing else") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF");
    QTest::newRow("UTF-16 byte-order mark, little end first") << QByteArray("\xFF\xFE{\0a\0|\0b\0}\0", 10);
    QTest::newRow("UTF-16 byte-order mark, big end first") << QByteArray("\xFE\xFF\0{\0a\0|\0b\0}", 10);
    QByteArray split(65535, 'a');
    split += "\r\n{x|y}";
    QTest::newRow("CR LF across pieces fed") << split;
    QTest::newRow("token open across the output's pieces")
        << QByteArray("{") + QByteArray(1500000, 'b') + QByteArray("|c}") + QByteArray(1200000, 'd');
    for (unsigned seed = 1; seed <= 6; ++seed)
        QTest::addRow("random, short, %u", seed) << randomArticle(seed, 40, seed % 2 == 0);
    // The file is read 65,536 bytes at a time.
    const QByteArray piece(65535, 'p');
    QTest::newRow("UTF-8 character across pieces read") << piece + "\xC3\xA9{a|\xE2\x82\xAC}";
    QTest::newRow("UTF-8 character cut at a piece's end") << piece + "\xE2\x82" + QByteArray(10, 'x');
    QTest::newRow("UTF-8 character cut at the end") << piece + "{a|b}\xF0\x9F\x98";
    QTest::newRow("NUL in a later piece") << piece + piece + QByteArray("\xE9\0{c|d}", 7);
    QTest::newRow("blank beyond the first piece") << QByteArray("\xEF\xBB\xBF") + QByteArray(200000, ' ');
    QTest::newRow("Windows-1252 only in a later piece") << piece + piece + "{\x80|x}";
    QTest::newRow("random, long") << randomArticle(7, 300000, false);
    QTest::newRow("random, long, Windows-1252") << randomArticle(8, 300000, true);
}

void TestSpinBytes::sameAsThePlainRoad()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("article.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        const Spun expected = plainRoad(bytes, seed);
        const Spun got = onePass(bytes, seed);
        QCOMPARE(got.out, expected.out);
        QCOMPARE(got.reseeds, expected.reseeds);
        const Spun read = fromFile(path, seed);
        QCOMPARE(read.out, expected.out);
        QCOMPARE(read.reseeds, expected.reseeds);
    }
}

// A long article leaves in more than one piece: the output is never held whole.
void TestSpinBytes::settledOutputLeavesInPieces()
{
    QByteArray bytes;
    while (bytes.size() < 5000000)
        bytes += "Some {plain|simple} words, {then|and {then|next}} more.\r\n";
    const Spun got = onePass(bytes, 4);
    QCOMPARE(got.out, plainRoad(bytes, 4).out);
    QVERIFY2(got.largestWrite * 2 < got.out.size(),
             qPrintable(QStringLiteral("%1 of %2 bytes at once").arg(got.largestWrite).arg(got.out.size())));
}

void TestSpinBytes::unreadableFile()
{
    // The same message as reading the file whole gives, and nothing written.
    QTemporaryDir dir;
    for (const QString& path : {dir.filePath(QStringLiteral("missing.txt")), dir.path()}) {
        CountingRandom random(1);
        QByteArray out;
        const Status spun = SpinArticleFile(path, *random.random, [&](const char* data, qsizetype size) {
            out.append(data, size);
        });
        const Expected<QByteArray> whole = ReadFileBytes(path);
        QVERIFY(!spun);
        QVERIFY(!whole);
        QCOMPARE(spun.error(), whole.error());
        QVERIFY(out.isEmpty());
    }
}

void TestSpinBytes::pipeIsReadOnce()
{
    // A named pipe, as a shell's process substitution gives, can only be read once.
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("pipe")));
    QVERIFY(mkfifo(path.constData(), 0600) == 0);
    const QByteArray bytes = randomArticle(9, 200000, true);
    std::thread writer([&] {
        QFile pipe(QFile::decodeName(path));
        if (pipe.open(QIODevice::WriteOnly))
            pipe.write(bytes);
    });
    const Spun read = fromFile(QFile::decodeName(path), 5);
    writer.join();
    QCOMPARE(read.out, plainRoad(bytes, 5).out);
}

QTEST_APPLESS_MAIN(TestSpinBytes)
#include "tst_spinbytes.moc"
