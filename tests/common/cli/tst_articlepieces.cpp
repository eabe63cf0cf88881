// Reading an article in pieces gives the very text, and the same note about a NUL, as
// reading it whole, from a file and from a pipe, wherever the pieces are cut: inside a
// UTF-8 character, between CR and LF, inside a UTF-16 unit or a surrogate pair.
#include "ArticlePieces.h"
#include "CommandLine.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <thread>
#include <unistd.h>

namespace {

struct Read {
    QString text;
    IgnoredAfterNul ignored;
    int passes = 0;
};

Read inPieces(const QString& path, qsizetype pieceBytes)
{
    Read read;
    QString second;
    IgnoredAfterNul ignored;
    const auto feedInto = [](QString& text) {
        return ArticlePass{[&text](QStringView piece) { text += piece; return true; }};
    };
    const Status status = ReadArticleInPieces(path, {feedInto(read.text), feedInto(second)}, &read.ignored, false, pieceBytes);
    if (!status) {
        read.text = QStringLiteral("failed: ") + status.error();
        return read;
    }
    // Every pass is handed the same text.
    read.passes = second == read.text ? 2 : 1;
    return read;
}

// The bytes through a pipe: a reader that cannot go back.
Read throughPipe(const QByteArray& bytes, qsizetype pieceBytes)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    std::thread writer([&] {
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t put = ::write(fds[1], bytes.constData() + done, size_t(bytes.size() - done));
            if (put <= 0)
                break;
            done += put;
        }
        ::close(fds[1]);
    });
    Read read = inPieces(QStringLiteral("/proc/self/fd/%1").arg(fds[0]), pieceBytes);
    writer.join();
    ::close(fds[0]);
    return read;
}

void compare(const QByteArray& bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("article.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    IgnoredAfterNul expectedIgnored;
    const Expected<QString> expected = ReadArticleInput(path, &expectedIgnored);
    QVERIFY(expected);
    // Bytes one by one only while that is quick.
    for (const qsizetype piece : {qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(5), qsizetype(64), qsizetype(1 << 20)}) {
        if (piece < 64 && bytes.size() > 100000)
            continue;
        for (const bool pipe : {false, true}) {
            const Read got = pipe ? throughPipe(bytes, piece) : inPieces(path, piece);
            const QString where = QStringLiteral("pieces of %1%2").arg(piece).arg(pipe ? ", pipe" : "");
            QVERIFY2(got.text == *expected, qPrintable(where + ": " + got.text.toUtf8().toHex(' ')));
            QCOMPARE(got.passes, 2);
            QCOMPARE(got.ignored.offset, expectedIgnored.offset);
            QCOMPARE(got.ignored.afterBreak, expectedIgnored.afterBreak);
        }
    }
}

} // namespace

class TestArticlePieces : public QObject {
    Q_OBJECT

private slots:
    void readsAsTheWholeReading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one byte") << QByteArray("a");
        QTest::newRow("ASCII lines") << QByteArray("{a|b}\r\nsecond|\nthird\rfourth");
        QTest::newRow("CR LF at every cut") << QByteArray("\r\n\r\n\r\r\n\n\r");
        QTest::newRow("UTF-8, characters of 2 to 4 bytes") << QByteArray("caf\xC3\xA9 \xE2\x82\xAC {\xF0\x9F\x98\x80|b}\n");
        QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF{a|b}");
        QTest::newRow("two UTF-8 marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "ab|");
        QTest::newRow("three UTF-8 marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBFx");
        QTest::newRow("a mark only") << QByteArray("\xEF\xBB\xBF");
        QTest::newRow("not UTF-8: Windows-1252") << QByteArray("caf\xE9 \x80 {a|b}\r\n\x9F");
        QTest::newRow("not UTF-8 at the very end") << QByteArray("\xC3\xA9\xC3\xA9 \xEF\xBB\xBF ok\xC3");
        QTest::newRow("a mark then not UTF-8") << QByteArray("\xEF\xBB\xBF" "a\xFF");
        QTest::newRow("NUL, text after it") << QByteArray("x{y\0zz", 6);
        QTest::newRow("NUL at the end") << QByteArray("abc\0", 4);
        QTest::newRow("NUL after a break") << QByteArray("abc\r\n\0more", 10);
        QTest::newRow("NUL first") << QByteArray("\0\0\0", 3);
        QTest::newRow("NUL cuts a UTF-8 character") << QByteArray("ab\xC3\0x", 5);
        QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE{\0a\0|\0b\0}\0\r\0\n\0|\0", 18);
        QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF\0{\0a\0|\0\xD8\x3D\xDE\0\0}\0\n", 18);
        QTest::newRow("UTF-16, odd last byte") << QByteArray("\xFF\xFE" "a\0b", 5);
        QTest::newRow("UTF-16, lone surrogates") << QByteArray("\xFF\xFE\x3D\xD8" "a\0\x00\xDE\x3D\xD8", 10);
        QTest::newRow("UTF-16, second mark kept") << QByteArray("\xFF\xFE\xFF\xFE" "a\0", 6);
        QTest::newRow("UTF-16, NUL with text after") << QByteArray("\xFF\xFE" "a\0\r\0\0\0b\0", 10);
        QTest::newRow("UTF-16, NUL at the end") << QByteArray("\xFF\xFE" "a\0\0\0", 6);
        QTest::newRow("UTF-16, high surrogate before NUL") << QByteArray("\xFF\xFE\x3D\xD8\0\0x", 7);
        QTest::newRow("UTF-16, mark only") << QByteArray("\xFF\xFE");
    }
    void readsAsTheWholeReading()
    {
        QFETCH(QByteArray, bytes);
        compare(bytes);
    }

    void readsRandomBytesAsTheWholeReading()
    {
        const QList<QByteArray> parts = {"a", "{", "|", "}", "\r", "\n", "\r\n", "\xC3\xA9", "\xF0\x9F\x98\x80",
                                         "\xEF\xBB\xBF", "\xE9", "\x80", QByteArray("\0", 1), "\xFF\xFE", "\xD8"};
        QRandomGenerator random(2026);
        for (int round = 0; round < 150; ++round) {
            QByteArray bytes;
            // Mostly UTF-8 that stays valid, now and then a byte that breaks it or a NUL.
            const int kinds = round % 3 == 0 ? parts.size() : 9;
            for (int i = int(random.bounded(1, 60)); i > 0; --i)
                bytes += parts.at(int(random.bounded(kinds)));
            if (round % 5 == 0)
                bytes.prepend(round % 2 ? "\xFF\xFE" : "\xFE\xFF");
            compare(bytes);
            if (QTest::currentTestFailed()) {
                qWarning() << "bytes:" << bytes.toHex(' ');
                return;
            }
        }
    }

    // A pipe longer than what is held in memory goes through a temporary file.
    void readsALongPipeThroughATemporaryFile()
    {
        QByteArray bytes;
        for (int i = 0; bytes.size() < (9 << 20); ++i)
            bytes += QByteArray::number(i) + " caf\xC3\xA9 {a|\xF0\x9F\x98\x80}|\r" + (i % 3 ? "\n" : "");
        bytes += QByteArray("\0tail", 5);
        compare(bytes);
    }

    void failsAsTheWholeReading()
    {
        QTemporaryDir dir;
        const auto message = [](const QString& path) {
            return ReadArticleInPieces(path, {{[](QStringView) { return true; }}}).error();
        };
        QCOMPARE(message(dir.filePath("missing.txt")), ReadArticleInput(dir.filePath("missing.txt")).error());
        QCOMPARE(message(dir.path()), ReadArticleInput(dir.path()).error());
    }
};

QTEST_GUILESS_MAIN(TestArticlePieces)
#include "tst_articlepieces.moc"
