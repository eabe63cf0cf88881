// loomcraft-cli check, all and count --lengths, run as a user runs them.
#include "CliProcess.h"
#include "SpinCount.h"
#include "SpinSyntaxCheck.h"
#include "SpinVersionLengths.h"
#include "TextFile.h"
#include "TrimText.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

CliRun runCli(const QStringList& args, const QByteArray& input = {})
{
    return RunTool(QStringLiteral("loomcraft-cli"), args, input);
}

} // namespace

class TestSpinToolsCli : public QObject {
    Q_OBJECT

private slots:
    // The commands read in pieces; what they print is what the whole-text functions give
    // for the text as a whole reading decodes it, from a file and from a pipe alike.
    void piecesPrintWhatTheWholeTextGives()
    {
        const QList<QByteArray> parts = {"{", "{", "|", "}", "a", "bc", " ", "\r\n", "\r", "\n",
                                         "\xC3\xA9", "\xE9", "\xEF\xBB\xBF"};
        QRandomGenerator random(5);
        QTemporaryDir dir;
        const QString path = dir.filePath("article.txt");
        for (int round = 0; round < 40; ++round) {
            QByteArray bytes;
            for (int i = int(random.bounded(1, 120)); i > 0; --i)
                bytes += parts.at(int(random.bounded(round % 4 == 0 ? parts.size() : parts.size() - 2)));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
            file.close();
            const QString text = DecodeAsCrLfLines(bytes);
            const SpinSyntaxReport report = CheckSpinSyntax(text);
            QByteArray checked;
            for (const SpinSyntaxProblem& p : report.problems)
                checked += p.toString().toUtf8() + '\n';
            if (report.problems.empty())
                checked = report.summary().toUtf8() + '\n';
            const SpinVersionLengths lengths = IsBlankText(text) ? SpinVersionLengths{} : MeasureSpinVersions(text);
            const QByteArray counted = CountSpinVersions(text).toUtf8()
                + QStringLiteral("\nShortest: %1 characters\nLongest: %2 characters\n")
                      .arg(lengths.shortest).arg(lengths.longest).toUtf8();
            for (const bool pipe : {false, true}) {
                const QStringList name = pipe ? QStringList() : QStringList{path};
                const CliRun check = runCli(QStringList{"check"} + name, pipe ? bytes : QByteArray());
                QCOMPARE(check.out, checked);
                QCOMPARE(check.exitCode, report.problems.empty() ? 0 : 1);
                QCOMPARE(runCli(QStringList{"count", "--lengths"} + name, pipe ? bytes : QByteArray()).out, counted);
            }
            if (QTest::currentTestFailed()) {
                qWarning() << "article:" << bytes.toHex(' ');
                return;
            }
        }
    }

    void check_data()
    {
        QTest::addColumn<QByteArray>("article");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("clean") << QByteArray("{a|{b|c}} {d|e}\n") << 0
                               << QByteArray("No problems: 3 tokens, nested up to 2 deep.\n");
        QTest::newRow("clean: empty input") << QByteArray() << 0
                                            << QByteArray("No problems: 0 tokens, nested up to 0 deep.\n");
        QTest::newRow("unclosed and its bar, LF lines")
            << QByteArray("one\ntwo {a|b\n") << 1
            << QByteArray("2:5: unclosed \"{\" (kept as text)\n2:7: \"|\" outside a token (kept as text)\n");
        QTest::newRow("bars then stray, CR lines")
            << QByteArray("a|b\r{c|d}\r x } {e|f") << 1
            << QByteArray("1:2: \"|\" outside a token (kept as text)\n"
                          "3:4: stray \"}\" (resolution stops here; the rest is kept as written)\n");
        QTest::newRow("CR LF lines, columns in characters")
            << QByteArray("x\r\n\xC3\xA9\xC3\xA9|\r\n") << 1
            << QByteArray("2:3: \"|\" outside a token (kept as text)\n");
    }
    void check()
    {
        QFETCH(QByteArray, article);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        const CliRun run = runCli({"check"}, article);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, out);
        QCOMPARE(run.err, QByteArray());
    }

    void all_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("article");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        QTest::newRow("one line article, one version a line")
            << QStringList{} << QByteArray("A{B|C}D{E|F}G")
            << QByteArray("ABDEG\r\nABDFG\r\nACDEG\r\nACDFG\r\n") << QByteArray();
        QTest::newRow("versions end with the article's last line break")
            << QStringList{} << QByteArray("{a|b} x\ny") << QByteArray("a x\r\ny\r\nb x\r\ny\r\n")
            << QByteArray();
        QTest::newRow("separator between two versions only")
            << QStringList{"--separator", "--\n"} << QByteArray("{a|b|c}")
            << QByteArray("a\r\n--\nb\r\n--\nc\r\n") << QByteArray();
        QTest::newRow("limit below the count says so")
            << QStringList{"--limit", "2"} << QByteArray("{a|b|c}") << QByteArray("a\r\nb\r\n")
            << QByteArray("2 of 3 versions printed\n");
        QTest::newRow("limit equal to the count is silent")
            << QStringList{"--limit=3"} << QByteArray("{a|b|c}") << QByteArray("a\r\nb\r\nc\r\n")
            << QByteArray();
        QTest::newRow("unclosed kept as text")
            << QStringList{} << QByteArray("{x|{a|b}") << QByteArray("{x|a\r\n{x|b\r\n") << QByteArray();
        QTest::newRow("stray keeps the rest")
            << QStringList{} << QByteArray("{x|{a|b} } } {c|d}")
            << QByteArray("x } {c|d}\r\na  } {c|d}\r\nb  } {c|d}\r\n") << QByteArray();
        QTest::newRow("empty tokens") << QStringList{} << QByteArray("a{}b{|}c")
                                      << QByteArray("abc\r\nabc\r\n") << QByteArray();
        QTest::newRow("blank article: its one version is written as nothing")
            << QStringList{"--separator", "x"} << QByteArray(" \n\t") << QByteArray() << QByteArray();
    }
    void all()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, article);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        const CliRun run = runCli(QStringList{"all"} + options, article);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, out);
        QCOMPARE(run.err, err);
    }

    void allStopsAtAThousandByDefault()
    {
        const CliRun run = runCli({"all"}, QByteArray("{a|b}").repeated(10));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out.count("\r\n"), 1000);
        QCOMPARE(run.err, QByteArray("1000 of 1024 versions printed\n"));
    }

    void allStreamsManyVersions()
    {
        const CliRun run = runCli({"all", "--limit", "100000"}, QByteArray("{a|b}").repeated(17));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out.size(), qsizetype(100000 * 19));
        QVERIFY(run.out.startsWith(QByteArray(17, 'a') + "\r\n" + QByteArray(16, 'a') + "b\r\n"));
        QCOMPARE(run.err, QByteArray("100000 of 131072 versions printed\n"));
    }

    void countLengths_data()
    {
        QTest::addColumn<QByteArray>("article");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("lengths with the final CR LF")
            << QByteArray("{a|bb} {c|dd}\n")
            << QByteArray("4\nShortest: 5 characters\nLongest: 7 characters\n");
        QTest::newRow("every CR LF counts two")
            << QByteArray("{one\ntwo|x}\rend")
            << QByteArray("2\nShortest: 8 characters\nLongest: 15 characters\n");
        QTest::newRow("stray keeps the rest")
            << QByteArray("{x|{a|bb} } } {c|d}")
            << QByteArray("3\nShortest: 11 characters\nLongest: 13 characters\n");
        QTest::newRow("unclosed kept as text")
            << QByteArray("{x|{a|bb}")
            << QByteArray("2\nShortest: 6 characters\nLongest: 7 characters\n");
        QTest::newRow("blank article is written as nothing")
            << QByteArray(" \n") << QByteArray("1\nShortest: 0 characters\nLongest: 0 characters\n");
    }
    void countLengths()
    {
        QFETCH(QByteArray, article);
        QFETCH(QByteArray, out);
        const CliRun run = runCli({"count", "--lengths"}, article);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, out);
    }

    // A NUL byte ends the text as ever, but what follows it is not dropped silently: each
    // tool says where on standard error, and check counts it as a problem.
    void nulEndsTheTextAndIsReported_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("article");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<int>("offset"); // -1: nothing ignored, nothing said
        const QByteArray midLine("{a|b}\nx\0yz", 11);
        QTest::newRow("check, mid-line") << QStringList{"check"} << midLine << 1
                                         << QByteArray("2:2: text after a NUL byte at offset 7 was ignored\n") << 7;
        QTest::newRow("check, after a break") << QStringList{"check"} << QByteArray("a\n\0z", 4) << 1
                                              << QByteArray("2:1: text after a NUL byte at offset 2 was ignored\n") << 2;
        QTest::newRow("check, at the start") << QStringList{"check"} << QByteArray("\0{a", 3) << 1
                                             << QByteArray("1:1: text after a NUL byte at offset 0 was ignored\n") << 0;
        QTest::newRow("check, after other problems") << QStringList{"check"} << QByteArray("a|b\0c", 5) << 1
            << QByteArray("1:2: \"|\" outside a token (kept as text)\n1:4: text after a NUL byte at offset 3 was ignored\n") << 3;
        QTest::newRow("check, UTF-16") << QStringList{"check"} << QByteArray("\xFF\xFE\xE9\0\0\0b\0", 8) << 1
                                       << QByteArray("1:2: text after a NUL byte at offset 4 was ignored\n") << 4;
        QTest::newRow("check, a last NUL ignores nothing") << QStringList{"check"} << QByteArray("{a|b}\0", 6) << 0
            << QByteArray("No problems: 1 tokens, nested up to 1 deep.\n") << -1;
        QTest::newRow("spin") << QStringList{"spin"} << midLine << 0 << QByteArray("b\r\nx\r\n") << 7;
        QTest::newRow("count") << QStringList{"count"} << midLine << 0 << QByteArray("2\n") << 7;
        QTest::newRow("unique") << QStringList{"unique"} << midLine << 0 << QByteArray("Unique Content: 75%\n") << 7;
        QTest::newRow("all") << QStringList{"all"} << midLine << 0 << QByteArray("a\r\nx\r\nb\r\nx\r\n") << 7;
    }
    void nulEndsTheTextAndIsReported()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, article);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        QFETCH(int, offset);
        QTemporaryDir dir;
        QFile file(dir.filePath("article.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(article) == article.size());
        file.close();
        args << "--seed" << "1";
        if (args.first() != "spin")
            args = args.mid(0, 1);
        // From standard input and from a file, which spin reads another way.
        for (const QStringList& call : {args, args + QStringList{file.fileName()}}) {
            const CliRun run = runCli(call, article);
            QCOMPARE(run.exitCode, exitCode);
            QCOMPARE(run.out, out);
            if (offset < 0)
                QCOMPARE(run.err, QByteArray());
            else
                QVERIFY2(run.err.endsWith(QStringLiteral(": text after a NUL byte at offset %1 was ignored\n").arg(offset).toUtf8()),
                         run.err.constData());
        }
    }

    // A second byte-order mark right after the first is skipped by every reader alike.
    void twoByteOrderMarksReadAlike()
    {
        const QByteArray article("\xEF\xBB\xBF\xEF\xBB\xBF" "ab|");
        QTemporaryDir dir;
        QFile file(dir.filePath("article.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(article) == article.size());
        file.close();
        QCOMPARE(runCli({"spin"}, article).out, QByteArray("ab|\r\n"));
        QCOMPARE(runCli({"spin", file.fileName()}).out, QByteArray("ab|\r\n"));
        QCOMPARE(runCli({"all", file.fileName()}).out, QByteArray("ab|\r\n"));
        QCOMPARE(runCli({"check", file.fileName()}).out, QByteArray("1:3: \"|\" outside a token (kept as text)\n"));
        QCOMPARE(runCli({"count", "--lengths", file.fileName()}).out,
                 QByteArray("1\nShortest: 5 characters\nLongest: 5 characters\n"));
    }

    // What has no end, or is more than a command may hold, is never read whole: an endless
    // device ends at its first NUL, and what is longer than any limit held in memory is
    // read in pieces, from a file or a pipe.
    void endlessOrHugeInputIsBounded_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("inputBytes");
        const int overWhole = (32 << 20) + 1;
        QTest::newRow("spin /dev/zero") << QStringList{"spin", "/dev/zero"} << 0 << QByteArray()
                                        << "text after a NUL byte at offset 0 was ignored" << overWhole;
        QTest::newRow("count /dev/zero") << QStringList{"count", "/dev/zero"} << 0 << QByteArray("1\n")
                                         << "text after a NUL byte at offset 0 was ignored" << overWhole;
        QTest::newRow("spin, a pipe past 128 MB") << QStringList{"spin"} << 0
                                                   << QByteArray((128 << 20) + 1, 'a') + "\r\n" << ""
                                                   << (128 << 20) + 1;
        // The counting commands read in pieces: what the whole text held once is no limit.
        QTest::newRow("count, a pipe past 32 MB") << QStringList{"count"} << 0 << QByteArray("1\n") << ""
                                                   << overWhole;
        QTest::newRow("check, a file past 32 MB") << QStringList{"check", "<file>"} << 0
                                                   << QByteArray("No problems: 0 tokens, nested up to 0 deep.\n") << ""
                                                   << overWhole;
        QTest::newRow("unique, a pipe past 32 MB") << QStringList{"unique"} << 0
                                                    << QByteArray("Unique Content: 0%\n") << "" << overWhole;
        QTest::newRow("count --lengths, a file past 32 MB") << QStringList{"count", "--lengths", "<file>"} << 0
                                                             << QByteArray("1\nShortest: 33554435 characters\nLongest: 33554435 characters\n")
                                                             << "" << overWhole;
    }
    void endlessOrHugeInputIsBounded()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        QFETCH(QString, message);
        QFETCH(int, inputBytes);
        const QByteArray large(inputBytes, 'a');
        QTemporaryDir dir;
        if (args.contains("<file>")) {
            QFile file(dir.filePath("large.txt"));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(large) == large.size());
            args.replaceInStrings("<file>", file.fileName());
        }
        const CliRun run = runCli(args, args.size() == 1 ? large : QByteArray());
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, out);
        QVERIFY2(run.err.contains(message.toUtf8()), run.err.constData());
    }

    void readsTheFileNamed()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("article.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{a|b}|\n");
        file.close();
        QCOMPARE(runCli({"check", file.fileName()}).out,
                 QByteArray("1:6: \"|\" outside a token (kept as text)\n"));
        QCOMPARE(runCli({"all", file.fileName()}).out, QByteArray("a|\r\nb|\r\n"));
        QCOMPARE(runCli({"count", "--lengths", file.fileName()}).out,
                 QByteArray("2\nShortest: 4 characters\nLongest: 4 characters\n"));
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("all: zero limit") << QStringList{"all", "--limit", "0"} << 2 << "--limit";
        QTest::newRow("all: limit not a number") << QStringList{"all", "--limit", "ten"} << 2 << "--limit";
        QTest::newRow("all: separator without value") << QStringList{"all", "--separator"} << 2 << "--separator";
        QTest::newRow("check: an option") << QStringList{"check", "--limit", "3"} << 2 << "--limit";
        QTest::newRow("check: two files") << QStringList{"check", "a", "b"} << 2 << "one article";
        QTest::newRow("count: lengths takes no value") << QStringList{"count", "--lengths=1"} << 2 << "--lengths";
        QTest::newRow("all: missing file") << QStringList{"all", "/nonexistent/a.txt"} << 1 << "/nonexistent/a.txt";
        QTest::newRow("check: missing file") << QStringList{"check", "/nonexistent/a.txt"} << 1 << "/nonexistent/a.txt";
    }
    void usageErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const CliRun run = runCli(args);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
        QCOMPARE(run.out, QByteArray());
    }

    void helpShowsTheCommands()
    {
        const CliRun run = runCli({"--help"});
        QCOMPARE(run.exitCode, 0);
        for (const char* usage : {"check [FILE]", "all [--limit N] [--separator TEXT] [FILE]",
                                  "count [--lengths] [FILE]"})
            QVERIFY2(run.out.contains(usage), usage);
    }
};

QTEST_GUILESS_MAIN(TestSpinToolsCli)
#include "tst_spintoolscli.moc"
