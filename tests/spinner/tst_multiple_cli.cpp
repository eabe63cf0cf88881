/*
 * Starts loomcraft-cli as a child process with its "multi" command and judges it from outside, by
 * exit code, output streams and the files left in a folder. RunCli passes its arguments to
 * RunProgram, which feeds the article through standard input and collects the result in a Run;
 * FolderFiles then reads the written articles back for comparison. Tests make their own temporary
 * folders and share no state, so they can run in any order. The full disk test goes through
 * RunProgram directly, because it wraps the program in a shell script.
 */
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
    // The path starts from the folder of the test binary, so the current directory of the test run
    // does not matter.
    return QCoreApplication::applicationDirPath() + "/../loomcraft-cli";
}

Run RunProgram(const QString& program, const QStringList& args, const QByteArray& input = {})
{
    QProcess process;
    process.start(program, args);
    process.write(input);
    // The channel closes once the buffered input is written. Without this a child that reads the
    // article up to end of file would wait until the timeout.
    process.closeWriteChannel();
    process.waitForFinished(60000);
    // After a crash exitCode() has no meaning, so -1 is given instead, a value that none of the
    // tests expects.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

// QMap sorts by name, so keys() can be compared with a list in name order. Folders are left out,
// and so is a file that cannot be opened.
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

// Tries the same kind of mount as the script, in a new user and mount namespace. With sh -c the
// first argument after the script text is $0, here the folder. The trial mount ends with the
// shell.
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
        // Blanks surround both values: the files must land in the folder without its blanks, while
        // the name keeps them, as in " v 1.txt".
        const Run run = RunCli({"multi", "--name", " v ", "--out", " " + dir.path() + "/ ",
                                "--count", "5", "--seed", "9"}, article);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("Generated 5 new articles\n"));
        const auto files = FolderFiles(dir.path());
        QCOMPARE(files.keys(), QStringList({" v 1.txt", " v 2.txt", " v 3.txt", " v 4.txt", " v 5.txt"}));
        // Three tokens of two words give 2 * 2 * 2 = 8 versions, enough for 5 different files.
        QCOMPARE(QSet<QByteArray>(files.begin(), files.end()).size(), 5);
        for (const QByteArray& bytes : files) {
            // The article has bare LF breaks and the files must have CR LF. Both "jumps" and
            // "leaps" end in s, so the next check holds for either choice.
            QCOMPARE(bytes.count("\r\n"), 2);
            QVERIFY(bytes.endsWith("s\r\n"));
            QVERIFY(!bytes.contains('{'));
        }

        // The same seed gives the same files.
        QTemporaryDir again;
        QCOMPARE(RunCli({"multi", "--name", " v ", "--out", again.path(), "--count", "5", "--seed", "9"},
                        article).exitCode, 0);
        // Compares names and bytes together, so a file more or less fails as well.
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
        // The article comes from a file this time, kept outside the output folder so that the
        // listing holds nothing but results. Its two versions differ only in the case of one
        // letter, and one file is expected.
        const Run run = RunCli({"multi", "--name", "a", "--out", dir.filePath("out"), file.fileName()});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("Generated 1 new articles\n"));
        QCOMPARE(FolderFiles(dir.filePath("out")).keys(), QStringList({"a1.txt"}));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args"); // "<dir>" stands for an existing folder
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("error");
        // Exit code 1 goes with a blank name, a folder that does not exist or an article that
        // cannot be read; 2 goes with a missing option or a count out of range.
        QTest::newRow("blank name") << QStringList({"--name", "  ", "--out", "<dir>"}) << 1
                                    << QByteArray("Please enter a valid Article Name.\n");
        QTest::newRow("missing folder") << QStringList({"--name", "a", "--out", "<dir>/none"}) << 1
                                        << QByteArray("Please enter a valid Output Folder.\n");
        QTest::newRow("count zero") << QStringList({"--name", "a", "--out", "<dir>", "--count", "0"}) << 2
                                    << QByteArray("--count");
        QTest::newRow("count too large")
            << QStringList({"--name", "a", "--out", "<dir>", "--count", "100001"}) << 2 << QByteArray("--count");
        QTest::newRow("no name") << QStringList({"--out", "<dir>"}) << 2 << QByteArray("--name");
        QTest::newRow("unreadable article") << QStringList({"--name", "a", "--out", "<dir>", "<dir>/none.txt"})
                                            << 1 << QByteArray("none.txt");
    }

    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, error);
        QTemporaryDir dir;
        // Replaces the mark inside longer strings too, so "<dir>/none" becomes a path below the
        // existing folder.
        args.replaceInStrings("<dir>", dir.path());
        const Run run = RunCli(QStringList({"multi"}) + args, "{a|b}");
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(error), run.err.constData());
        QVERIFY(run.out.isEmpty());
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }

    void unwritableFileStopsTheRun()
    {
        QTemporaryDir dir;
        // A folder that has the name of the second file makes opening that file fail, even for
        // root, whom permission bits would not stop.
        QVERIFY(QDir(dir.path()).mkdir("a2.txt"));
        const Run run = RunCli({"multi", "--name", "a", "--out", dir.path(), "--count", "3"}, "{x|y|z}");
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("a2.txt"), run.err.constData());
        // The first file stays and the third is not written after the failure. The folder a2.txt
        // is missing here because FolderFiles lists files alone.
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
        // In the script $0 is the folder and $1 the size; after the shift, "$@" is the program
        // with its arguments. Twenty words allow 20 different files of 10003 bytes, about 200 kB
        // in all, so 64k runs out on the way.
        const Run run = RunProgram("unshare", {"-rm", "sh", "-c", kSmallDiskScript, dir.path(), "64k",
                                               CliPath(), "multi", "--name", "a", "--out", dir.path(),
                                               "--count", "20"},
                                   "{a|b|c|d|e|f|g|h|i|j|k|l|m|n|o|p|q|r|s|t}" + filler);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("No space left on device"), run.err.constData());
        // The first line is the error message and the piece after the last LF is empty; both are
        // dropped. With one message and 5 sizes there are 6 LFs and 7 pieces, and mid(1, 5) keeps
        // the sizes.
        const QList<QByteArray> sizes = run.err.split('\n').mid(1, run.err.count('\n') - 1);
        QVERIFY2(!sizes.isEmpty() && sizes.size() < 20, run.err.constData());
        // A whole file is one letter, the filler and CR LF: 1 + 10000 + 2 bytes. A file cut short
        // would show a smaller size.
        for (const QByteArray& size : sizes)
            QCOMPARE(size.trimmed().toInt(), filler.size() + 3);
    }
};

QTEST_GUILESS_MAIN(TestMultipleCli)
#include "tst_multiple_cli.moc"
