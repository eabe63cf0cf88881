#include "CliProcess.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

using Run = CliRun;

Run runCli(const QStringList& args, const QByteArray& input = {}, const QString& outputFile = {},
           const QString& inputFile = {})
{
    return RunTool(QStringLiteral("loomcraft-cli"), args, input, outputFile, inputFile);
}

// Room for the tool's code and libraries and some tens of megabytes of data.
const QString kMemoryLimit = QStringLiteral("-v 409600");

Run runLimited(const QString& limit, const QStringList& args, const QByteArray& input,
               const QString& outputFile = {})
{
    return RunToolLimited(limit, QStringLiteral("loomcraft-cli"), args, input, outputFile);
}

} // namespace

class TestLoomcraftCli : public QObject {
    Q_OBJECT

private slots:
    void spinIsRepeatableWithSeed()
    {
        const QByteArray article = "{The|A} {quick|fast|{rapid|swift}} fox\n{jumps|leaps}";
        const Run first = runCli({"spin", "--seed", "12345"}, article);
        QCOMPARE(first.exitCode, 0);
        QCOMPARE(runCli({"spin", "--seed", "12345"}, article).out, first.out);
        QVERIFY(first.out.endsWith("\r\n"));
        QCOMPARE(first.out.count("\r\n"), 2);
        QVERIFY(!first.out.contains('{'));

        QSet<QByteArray> versions;
        for (int seed = 0; seed < 40; ++seed)
            versions.insert(runCli({"spin", "--seed", QString::number(seed)}, article).out);
        QVERIFY(versions.size() > 8);
    }

    void spinBlankArticleGivesNothing()
    {
        const Run run = runCli({"spin"}, " \r\n\t\n");
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray());
    }

    void countIsExact()
    {
        QByteArray article;
        for (int i = 0; i < 70; ++i)
            article += "{a|b} ";
        QTemporaryDir dir;
        QFile file(dir.filePath("article.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(article);
        file.close();
        const Run run = runCli({"count", file.fileName()});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("1180591620717411303424\n"));
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("no command") << QStringList{} << 2 << "no command";
        QTest::newRow("unknown command") << QStringList{"twirl"} << 2 << "unknown command";
        QTest::newRow("bad seed") << QStringList{"spin", "--seed", "-1"} << 2 << "--seed";
        QTest::newRow("seed too large") << QStringList{"spin", "--seed", "18446744073709551616"} << 2 << "--seed";
        QTest::newRow("unknown option") << QStringList{"count", "--fast"} << 2 << "--fast";
        QTest::newRow("two files") << QStringList{"spin", "a", "b"} << 2 << "one article";
        QTest::newRow("missing file") << QStringList{"count", "/nonexistent/a.txt"} << 1 << "/nonexistent/a.txt";
    }
    void failures()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const Run run = runCli(args);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
        QCOMPARE(run.err.count('\n'), 1);
    }

    // The first line names the tool and its release, as help2man and packagers expect.
    void versionNamesToolAndRelease()
    {
        const Run run = runCli({"--version"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("loomcraft-cli " WORDLOOM_VERSION_FOR_TEST "\n"));
        QCOMPARE(run.err, QByteArray());
        QVERIFY(runCli({"--help"}).out.contains("--version"));
    }

    void helpSucceeds()
    {
        const Run run = runCli({"--help"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.contains("spin"));
        QCOMPARE(runCli({"spin", "--help"}).exitCode, 0);
    }

    // Output that never reaches its file is a failure with the system's reason, never a
    // success with a cut or missing result.
    void outputThatCannotBeWrittenFails_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("count") << QStringList{"count"};
        QTest::newRow("count --lengths") << QStringList{"count", "--lengths"};
        QTest::newRow("check") << QStringList{"check"};
        QTest::newRow("all") << QStringList{"all"};
        QTest::newRow("unique") << QStringList{"unique"};
        QTest::newRow("spin") << QStringList{"spin", "--seed", "1"};
        QTest::newRow("help") << QStringList{"--help"};
        QTest::newRow("version") << QStringList{"--version"};
        QTest::newRow("command help") << QStringList{"spin", "--help"};
    }
    void outputThatCannotBeWrittenFails()
    {
        QFETCH(QStringList, args);
        const Run run = runCli(args, "{a|b} and {c|d}\n", QStringLiteral("/dev/full"));
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("Cannot write to standard output: No space left on device"),
                 run.err.constData());
    }

    // A file-size limit stops the output the way a full disk does: with the reason, not a
    // signal that kills the tool half-way.
    void fileSizeLimitIsAFailureWithTheReason()
    {
        QTemporaryDir dir;
        const Run run = runLimited(QStringLiteral("-f 4"), {"spin"}, QByteArray(20000, 'x'), dir.filePath("out.txt"));
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("Cannot write to standard output: File too large"), run.err.constData());
    }

    void unreadableInputFails()
    {
        QTemporaryDir dir;
        const Run run = runCli({"count"}, {}, {}, dir.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("Cannot read standard input"), run.err.constData());
        QCOMPARE(run.out, QByteArray());
    }

    // Notepad's "Unicode" files are UTF-16 with a byte-order mark; they are read whole.
    void countReadsUtf16()
    {
        const QString article = QStringLiteral("{a|b} {c|d|é}\n{x|y}");
        QByteArray little("\xFF\xFE");
        QByteArray big("\xFE\xFF");
        for (const QChar c : article) {
            little += char(c.unicode() & 0xFF);
            little += char(c.unicode() >> 8);
            big += char(c.unicode() >> 8);
            big += char(c.unicode() & 0xFF);
        }
        QCOMPARE(runCli({"count"}, little).out, QByteArray("12\n"));
        QCOMPARE(runCli({"count"}, big).out, QByteArray("12\n"));
    }

    // Braces that never close are literal text and cost no memory of their own: ten
    // megabytes of them count under an address-space limit that a few hundred bytes per
    // brace would exceed.
    void countKeepsToTheArticlesSize_data()
    {
        QTest::addColumn<QByteArray>("article");
        QTest::addColumn<QByteArray>("count");
        QTest::newRow("unclosed braces") << QByteArray(10 << 20, '{') << QByteArray("1\n");
        QTest::newRow("nested tokens") << QByteArray("{a|").repeated(1 << 20) + QByteArray(1 << 20, '}')
                                       << QByteArray("1048577\n");
    }
    void countKeepsToTheArticlesSize()
    {
        QFETCH(QByteArray, article);
        QFETCH(QByteArray, count);
        const Run run = runLimited(kMemoryLimit, {"count"}, article);
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QCOMPARE(run.out, count);
    }

    // Memory that runs out ends the command with a message, not an abort. The limit leaves
    // room for the tool's code and libraries (about 60 MB) but not for the article, which
    // all holds whole (spin and the counting commands read it in pieces).
    void outOfMemoryIsAFailureWithAMessage()
    {
        const Run run = runLimited(QStringLiteral("-v 102400"), {"all"}, QByteArray(30 << 20, 'x'));
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("Out of memory while"), run.err.constData());
    }

    // spin holds the article about once, not a copy for each step from reading to writing.
    void spinFitsBesideTheArticle()
    {
        QByteArray article;
        while (article.size() < (90 << 20))
            article += "Some {plain|simple} words {then|and {then|next}}.\n";
        const Run run = runLimited(kMemoryLimit, {"spin", "--seed", "1"}, article);
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QVERIFY(run.out.startsWith("Some "));
        QVERIFY(run.out.endsWith(".\r\n"));
    }

    void binaryInputDoesNotCrash()
    {
        QByteArray junk;
        for (int i = 0; i < 200000; ++i)
            junk += char((i * 7919) % 256);
        QCOMPARE(runCli({"spin", "--seed", "1"}, junk).exitCode, 0);
        QCOMPARE(runCli({"count"}, junk).exitCode, 0);
    }
};

QTEST_GUILESS_MAIN(TestLoomcraftCli)
#include "tst_loomcraftcli.moc"
