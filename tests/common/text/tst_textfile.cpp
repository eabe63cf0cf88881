#include "FileSizeLimit.h"
#include "TextCodec.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <random>

class TestTextFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString writeBytes(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath("in.txt");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write fixture");
        file.write(bytes);
        return path;
    }

    QByteArray readBytes(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return "<missing>";
        return file.readAll();
    }

private slots:
    void readAsLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("nominal: CR LF") << QByteArray("a\r\nb\r\n") << "a\r\nb\r\n";
        QTest::newRow("nominal: last line gets a break") << QByteArray("a\r\nb") << "a\r\nb\r\n";
        QTest::newRow("nominal: lone LF and lone CR") << QByteArray("a\nb\rc") << "a\r\nb\r\nc\r\n";
        QTest::newRow("nominal: empty lines kept") << QByteArray("a\n\n\nb") << "a\r\n\r\n\r\nb\r\n";
        QTest::newRow("nominal: LF CR is two breaks") << QByteArray("a\n\rb") << "a\r\n\r\nb\r\n";
        QTest::newRow("nominal: empty file") << QByteArray() << "";
        QTest::newRow("encoding: UTF-8") << QByteArray("caf\xC3\xA9") << "café\r\n";
        QTest::newRow("encoding: BOM skipped") << QByteArray("\xEF\xBB\xBFx") << "x\r\n";
        QTest::newRow("encoding: Windows-1252") << QByteArray("\x93q\x94 caf\xE9") << "“q” café\r\n";
        QTest::newRow("encoding: truncated UTF-8 is 1252") << QByteArray("a\xC3") << "aÃ\r\n";
        QTest::newRow("encoding: UTF-16 LE with BOM")
            << QByteArray("\xFF\xFE{\0a\0|\0b\0}\0\r\0\n\0\xE9\0", 18) << "{a|b}\r\né\r\n";
        QTest::newRow("encoding: UTF-16 BE with BOM") << QByteArray("\xFE\xFF\0x\0\n\0y", 8) << "x\r\ny\r\n";
        QTest::newRow("encoding: UTF-16 pair kept, lone surrogate replaced")
            << QByteArray("\xFF\xFE\x3D\xD8\x00\xDE\x00\xD8!\0", 10) << QStringLiteral("\U0001F600\uFFFD!\r\n");
        QTest::newRow("encoding: UTF-16 odd last byte dropped") << QByteArray("\xFF\xFE" "a\0b", 5) << "a\r\n";
        QTest::newRow("robustness: UTF-16 NUL character ends the text")
            << QByteArray("\xFF\xFE" "a\0\0\0b\0", 8) << "a\r\n";
        QTest::newRow("robustness: NUL ends the text") << QByteArray("ab\0cd\r\nef", 9) << "ab\r\n";
        QTest::newRow("robustness: NUL first") << QByteArray("\0abc", 4) << "";
    }
    void readAsLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const QString path = writeBytes(bytes);
        const auto read = ReadTextFile(path);
        QVERIFY(read.ok());
        QCOMPARE(*read, text);
        // The same text, and whether a NUL ended it (the zero bytes of UTF-16 do not).
        const auto content = ReadTextFileContent(path);
        QVERIFY(content.ok());
        QCOMPARE(content->text, text);
        QCOMPARE(content->endedAtNul, QByteArray(QTest::currentDataTag()).contains("NUL"));
    }

    // Decoding and joining the lines in one pass gives what decoding and then joining gives,
    // for any mix of breaks, NULs, UTF-8 of every length, byte-order marks and bytes that
    // make the text Windows-1252.
    void onePassDecodingMatchesTwoSteps_data()
    {
        QTest::addColumn<bool>("withInvalid");
        QTest::newRow("valid UTF-8") << false;
        QTest::newRow("Windows-1252") << true;
    }
    void onePassDecodingMatchesTwoSteps()
    {
        QFETCH(bool, withInvalid);
        const QList<QByteArray> valid = {"a", "Z", " ", "{", "|", "\r", "\n", "\r\n", "\n\r",
                                         QByteArray("\0", 1), "\xC3\xA9", "\xE2\x80\x9C",
                                         "\xF0\x9F\x98\x80", "\xEF\xBB\xBF", "\x7F",
                                         "the quick brown fox ", "jumps over"};
        const QList<QByteArray> invalid = {"\x93", "\x80", "\xC3", "\xE9", "\xFF", "\x81"};
        std::mt19937 random(withInvalid ? 7 : 3);
        for (int round = 0; round < 3000; ++round) {
            QByteArray bytes;
            const int pieces = int(random() % 16);
            for (int k = 0; k < pieces; ++k) {
                const bool bad = withInvalid && random() % 4 == 0;
                const QList<QByteArray>& from = bad ? invalid : valid;
                bytes += from[int(random() % from.size())];
            }
            const QString expected = JoinLinesCrLf(DecodeUpToNul(bytes));
            QVERIFY2(DecodeAsCrLfLines(bytes) == expected, bytes.toHex().constData());
        }
    }

    void readFailureNamesFileAndCause()
    {
        const QString path = m_dir.filePath("absent.txt");
        const auto read = ReadTextFile(path);
        QVERIFY(!read.ok());
        QVERIFY(read.error().contains(path));
        QVERIFY(read.error().contains("No such file"));
    }

    void writeLines()
    {
        const QString path = m_dir.filePath("out.txt");
        QVERIFY(WriteTextLines(path, {"one", "", "café"}).ok());
        QCOMPARE(readBytes(path), QByteArray("one\r\n\r\ncaf\xC3\xA9\r\n"));
        QVERIFY(WriteTextAsLines(path, "a\nb\r\n").ok());
        QCOMPARE(readBytes(path), QByteArray("a\r\nb\r\n"));
        QVERIFY(WriteTextAsLines(path, "").ok());
        QCOMPARE(readBytes(path), QByteArray());
        QVERIFY(WriteTextExact(path, "a\nb").ok());
        QCOMPARE(readBytes(path), QByteArray("a\nb"));
    }

    // A write that cannot happen reports why and leaves what was there.
    void failedWriteKeepsOldFile()
    {
        const QString blocker = m_dir.filePath("blocker");
        QVERIFY(WriteTextExact(blocker, "keep").ok());
        const auto status = WriteTextExact(blocker + "/inside.txt", "x");
        QVERIFY(!status.ok());
        QVERIFY(status.error().contains("inside.txt"));
        QCOMPARE(readBytes(blocker), QByteArray("keep"));
    }

    // A write that runs out of room part-way: the reason is reported, the old file keeps its
    // bytes and no half-written or temporary file is left in the folder.
    void writeCutShortKeepsOldFile_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("room");
        QTest::newRow("large write") << 200000 << 64 * 1024;
        QTest::newRow("write smaller than a buffer") << 10000 << 4096;
    }
    void writeCutShortKeepsOldFile()
    {
        QFETCH(int, size);
        QFETCH(int, room);
        QTemporaryDir dir;
        const QString path = dir.filePath("article.txt");
        QVERIFY(WriteTextExact(path, "old article").ok());
        const QString big(size, u'x');
        Status exact = Status::success(), lines = Status::success();
        {
            FileSizeLimit limit(room);
            exact = WriteTextExact(path, big);
            lines = WriteTextAsLines(path, big);
        }
        for (const Status& status : {exact, lines}) {
            QVERIFY(!status.ok());
            QVERIFY2(status.error().contains("article.txt") && status.error().contains("large"),
                     qPrintable(status.error()));
        }
        QCOMPARE(readBytes(path), QByteArray("old article"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"article.txt"});
    }
    void largeDecodedTextCanGrowInPlace()
    {
#ifdef Q_OS_LINUX
        // The text of a large article lies in a single mapping of the process: one the
        // system can move, so the first character typed grows it without copying it all.
        const QByteArray bytes(8 * 1024 * 1024, 'a');
        const QString text = DecodeLinesUpToNul(bytes.constData(), bytes.size());
        const auto start = quintptr(text.constData());
        const auto end = start + quintptr(text.size()) * sizeof(QChar);
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        bool inOne = false;
        for (const QByteArray& line : maps.readAll().split('\n')) {
            const QList<QByteArray> range = line.left(line.indexOf(' ')).split('-');
            if (range.size() == 2 && range[0].toULongLong(nullptr, 16) <= start
                && end <= range[1].toULongLong(nullptr, 16))
                inOne = true;
        }
        QVERIFY(inOne);
#endif
    }
};

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
