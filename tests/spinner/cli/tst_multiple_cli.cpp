#include "Resemblance.h"
#include "ShingleSet.h"
#include "TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

QString CliPath()
{
    return QCoreApplication::applicationDirPath() + "/../loomcraft-cli";
}

Run RunProgram(const QString& program, const QStringList& args, const QByteArray& input = {})
{
    QProcess process;
    process.start(program, args);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

QMap<QString, QByteArray> FolderFiles(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::ReadOnly))
            files.insert(name, file.readAll());
    }
    return files;
}

Run RunCli(const QStringList& args, const QByteArray& input = {})
{
    return RunProgram(CliPath(), args, input);
}

// A folder of the given size on a disk of its own: a tmpfs mounted in a private mount
// namespace, so nothing outside the run sees it and it goes away with the run. The script
// runs the command there, then prints the size of every file left in the folder.
const char* const kSmallDiskScript =
    "mount -t tmpfs -o size=$1 tmpfs \"$0\" || exit 99\n"
    "shift\n"
    "\"$@\"\n"
    "code=$?\n"
    "for f in \"$0\"/*; do [ -f \"$f\" ] && wc -c < \"$f\" >&2; done\n"
    "exit $code\n";

bool SmallDisksAvailable(const QString& folder)
{
    return RunProgram("unshare", {"-rm", "sh", "-c", "mount -t tmpfs tmpfs \"$0\"", folder}).exitCode == 0;
}

} // namespace

class TestMultipleCli : public QObject {
    Q_OBJECT

private slots:
    void writesDistinctVersions()
    {
        QTemporaryDir dir;
        const QByteArray article = "{The|A} {quick|fast} fox\n{jumps|leaps}\n";
        const Run run = RunCli({"multi", "--name", " v ", "--out", " " + dir.path() + "/ ",
                                "--count", "5", "--seed", "9"}, article);
        QCOMPARE(run.exitCode, 0);
        // Every version is one shingle of its own.
        QCOMPARE(run.out, QByteArray("Generated 5 new articles\nMost alike: 1 and 2, 0%\nAverage: 0%\n"));
        const auto files = FolderFiles(dir.path());
        QCOMPARE(files.keys(), QStringList({" v 1.txt", " v 2.txt", " v 3.txt", " v 4.txt", " v 5.txt"}));
        QCOMPARE(QSet<QByteArray>(files.begin(), files.end()).size(), 5);
        for (const QByteArray& bytes : files) {
            QCOMPARE(bytes.count("\r\n"), 2);
            QVERIFY(bytes.endsWith("s\r\n"));
            QVERIFY(!bytes.contains('{'));
        }

        // The same seed gives the same files.
        QTemporaryDir again;
        QCOMPARE(RunCli({"multi", "--name", " v ", "--out", again.path(), "--count", "5", "--seed", "9"},
                        article).exitCode, 0);
        QCOMPARE(FolderFiles(again.path()), files);
    }

    void defaultCountAndFewerVersions()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("article.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{Word|word} stays");
        file.close();
        QVERIFY(QDir(dir.path()).mkdir("out"));
        const Run run = RunCli({"multi", "--name", "a", "--out", dir.filePath("out"), file.fileName()});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("Generated 1 of 10 articles: for 9 of them 31 draws found no new version.\n"));
        QCOMPARE(FolderFiles(dir.filePath("out")).keys(), QStringList({"a1.txt"}));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args"); // "<dir>" stands for an existing folder
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("error");
        QTest::newRow("blank name") << QStringList({"--name", "  ", "--out", "<dir>"}) << 1
                                    << QByteArray("Please enter a valid Article Name.\n");
        QTest::newRow("missing folder") << QStringList({"--name", "a", "--out", "<dir>/none"}) << 1
                                        << QByteArray("Please enter a valid Output Folder.\n");
        QTest::newRow("count zero") << QStringList({"--name", "a", "--out", "<dir>", "--count", "0"}) << 2
                                    << QByteArray("--count");
        QTest::newRow("count too large")
            << QStringList({"--name", "a", "--out", "<dir>", "--count", "100001"}) << 2 << QByteArray("--count");
        QTest::newRow("no name") << QStringList({"--out", "<dir>"}) << 2 << QByteArray("--name");
        QTest::newRow("name with a path separator")
            << QStringList({"--name", "../x", "--out", "<dir>"}) << 2 << QByteArray("--name");
        QTest::newRow("similarity limit zero")
            << QStringList({"--name", "a", "--out", "<dir>", "--max-similarity", "0"}) << 2
            << QByteArray("--max-similarity");
        QTest::newRow("similarity limit above 100")
            << QStringList({"--name", "a", "--out", "<dir>", "--max-similarity", "101"}) << 2
            << QByteArray("--max-similarity");
        QTest::newRow("similarity limit not a number")
            << QStringList({"--name", "a", "--out", "<dir>", "--max-similarity", "50%"}) << 2
            << QByteArray("--max-similarity");
        QTest::newRow("unreadable article") << QStringList({"--name", "a", "--out", "<dir>", "<dir>/none.txt"})
                                            << 1 << QByteArray("none.txt");
    }

    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, error);
        QTemporaryDir dir;
        args.replaceInStrings("<dir>", dir.path());
        const Run run = RunCli(QStringList({"multi"}) + args, "{a|b}");
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(error), run.err.constData());
        QVERIFY(run.out.isEmpty());
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }

    // The report names the pair of written files that an exhaustive comparison finds most
    // alike, by their numbers; the guard keeps every written pair at most at the limit and
    // changes nothing at 100; a seed repeats the whole run.
    void reportAndGuard_data()
    {
        QTest::addColumn<QString>("limit");
        QTest::newRow("no guard") << "100";
        // Without the guard the most alike pair shares 40%.
        QTest::newRow("guard at 30") << "30";
        QTest::newRow("guard at 10") << "10";
        QTest::newRow("guard at 5, fewer files") << "5";
    }
    void reportAndGuard()
    {
        QFETCH(QString, limit);
        const QByteArray article =
            "{The|A|One} {old|small|green} {garden|yard} {behind|near} the {house|barn|mill} "
            "{grew|gave} {roses|beans|herbs} {every|each} {summer|year}.\n";
        QTemporaryDir dir;
        const QStringList args{"multi", "--name", "v", "--out", dir.path(), "--count", "12",
                               "--seed", "5", "--max-similarity", limit};
        const Run run = RunCli(args, article);
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);

        std::vector<ShingleSet> sets;
        for (int i = 1; QFile::exists(dir.filePath(QStringLiteral("v%1.txt").arg(i))); ++i)
            sets.emplace_back(*ReadTextFile(dir.filePath(QStringLiteral("v%1.txt").arg(i))));
        QCOMPARE(lines[0], sets.size() == 12 ? QStringLiteral("Generated 12 new articles")
                                             : QStringLiteral("Generated %1 of 12 articles: for %2 of them 31 "
                                                              "draws found no other version at most %3% alike "
                                                              "to those kept.")
                                                   .arg(sets.size())
                                                   .arg(12 - sets.size())
                                                   .arg(limit));
        QVERIFY(sets.size() >= 3);
        qsizetype first = -1, second = -1;
        Resemblance best;
        double sum = 0;
        for (qsizetype i = 0; i < qsizetype(sets.size()); ++i) {
            for (qsizetype j = i + 1; j < qsizetype(sets.size()); ++j) {
                const Resemblance r = Resemblance::of(sets[i], sets[j]);
                QVERIFY2(!r.isAbove(limit.toInt()), qPrintable(QStringLiteral("%1 and %2").arg(i + 1).arg(j + 1)));
                sum += r.percent();
                if (first < 0 || r.exceeds(best))
                    first = i, second = j, best = r;
            }
        }
        QCOMPARE(lines[1], QStringLiteral("Most alike: %1 and %2, %3").arg(first + 1).arg(second + 1).arg(best.text()));
        const double pairs = double(sets.size()) * double(sets.size() - 1) / 2;
        QCOMPARE(lines[2], QStringLiteral("Average: ") + FormatPercent(sum / pairs));

        QTemporaryDir again;
        QStringList argsAgain = args;
        argsAgain[4] = again.path();
        QCOMPARE(RunCli(argsAgain, article).out, run.out);
        QCOMPARE(FolderFiles(again.path()), FolderFiles(dir.path()));
    }

    // Refused versions are failed attempts of their slot: an article whose versions are all
    // more alike than the limit yields its first version only.
    void guardRefusesEveryAlikeVersion()
    {
        QTemporaryDir dir;
        const Run run = RunCli({"multi", "--name", "v", "--out", dir.path(), "--count", "5",
                                "--max-similarity", "50"},
                               "one two three four five six seven eight {nine|ten|eleven}");
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("Generated 1 of 5 articles: for 4 of them 31 draws found no other "
                                     "version at most 50% alike to those kept.\n"));
        QCOMPARE(FolderFiles(dir.path()).keys(), QStringList({"v1.txt"}));
    }

    // A run that cannot find more versions stops early and says why, and the command line
    // writes over the files of an earlier run without a question, as scripts expect.
    void givesUpEarlyAndOverwritesWithoutAQuestion()
    {
        QTemporaryDir dir;
        QFile earlier(dir.filePath("v1.txt"));
        QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("earlier") == 7);
        earlier.close();
        const Run run = RunCli({"multi", "--name", "v", "--out", dir.path(), "--count", "99999",
                                "--max-similarity", "1"},
                               "one two three four five six seven eight {nine|ten|eleven}");
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("Generated 1 of 99,999 articles: no other version is at most 1% "
                                     "alike to those kept.\n"));
        QCOMPARE(FolderFiles(dir.path()).keys(), QStringList({"v1.txt"}));
        QVERIFY(FolderFiles(dir.path()).value("v1.txt") != QByteArray("earlier"));
    }

    void similarityOfFiles_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("two files") << QStringList{"a b c d e", "A, b; c d f"}
                                   << QByteArray("Similarity: 33.33%\n");
        QTest::newRow("two files without words") << QStringList{"", "..."}
                                                 << QByteArray("Similarity: 100%\n");
        QTest::newRow("most alike pair last")
            << QStringList{"p q r s t", "a b c d e", "v w x y z", "a b c d e f"}
            << QByteArray("Most alike: <2> and <4>, 66.67%\nAverage: 11.11%\n");
        QTest::newRow("a tie goes to the first pair")
            << QStringList{"k l m n", "a b c d", "k l m n", "a b c d"}
            << QByteArray("Most alike: <1> and <3>, 100%\nAverage: 33.33%\n");
    }
    void similarityOfFiles()
    {
        QFETCH(QStringList, texts);
        QFETCH(QByteArray, out);
        QTemporaryDir dir;
        QStringList args{"similarity"};
        for (int i = 0; i < texts.size(); ++i) {
            const QString path = dir.filePath(QStringLiteral("f%1.txt").arg(i + 1));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(texts[i].toUtf8());
            file.close();
            args << path;
            out.replace(QStringLiteral("<%1>").arg(i + 1).toUtf8(), path.toUtf8());
        }
        const Run run = RunCli(args);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, out);
    }

    void similarityRefusals_data()
    {
        QTest::addColumn<QStringList>("args"); // "<dir>" stands for a folder holding a.txt
        QTest::addColumn<int>("exitCode");
        QTest::newRow("one file") << QStringList{"<dir>/a.txt"} << 2;
        QTest::newRow("unknown option") << QStringList{"--x", "<dir>/a.txt", "<dir>/a.txt"} << 2;
        QTest::newRow("unreadable file") << QStringList{"<dir>/a.txt", "<dir>/none.txt"} << 1;
    }
    void similarityRefusals()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QTemporaryDir dir;
        QFile file(dir.filePath("a.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        args.replaceInStrings("<dir>", dir.path());
        const Run run = RunCli(QStringList({"similarity"}) + args);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY(run.out.isEmpty());
        QVERIFY(!run.err.isEmpty());
    }

    void unwritableFileStopsTheRun()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("a2.txt"));
        const Run run = RunCli({"multi", "--name", "a", "--out", dir.path(), "--count", "3"}, "{x|y|z}");
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("a2.txt"), run.err.constData());
        QCOMPARE(FolderFiles(dir.path()).keys(), QStringList({"a1.txt"}));
    }

    // A disk that fills up in the middle of a run: exit 1 with the system's reason, the files
    // written before stay whole and the one cut short is removed.
    void fullDiskStopsTheRun()
    {
        QTemporaryDir dir;
        if (!SmallDisksAvailable(dir.path()))
            QSKIP("this machine does not let a test mount a small disk of its own");
        const QByteArray filler(10000, 'w');
        const Run run = RunProgram("unshare", {"-rm", "sh", "-c", kSmallDiskScript, dir.path(), "64k",
                                               CliPath(), "multi", "--name", "a", "--out", dir.path(),
                                               "--count", "20"},
                                   "{a|b|c|d|e|f|g|h|i|j|k|l|m|n|o|p|q|r|s|t}" + filler);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("No space left on device"), run.err.constData());
        const QList<QByteArray> sizes = run.err.split('\n').mid(1, run.err.count('\n') - 1);
        QVERIFY2(!sizes.isEmpty() && sizes.size() < 20, run.err.constData());
        for (const QByteArray& size : sizes)
            QCOMPARE(size.trimmed().toInt(), filler.size() + 3);
    }
};

QTEST_GUILESS_MAIN(TestMultipleCli)
#include "tst_multiple_cli.moc"
