#include "CliProcess.h"

#include "FileSystemName.h"
#include "FolderRunLock.h"
#include "ReplacingFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kArticle = "{The|A} {quick|fast} fox {jumps|leaps}\n";

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteFixture(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture");
}

mode_t ModeOf(const QString& path)
{
    struct stat info {};
    return ::lstat(EncodeFileName(path).constData(), &info) == 0 ? info.st_mode : 0;
}

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QByteArray Setting(const char* key, const char* value)
{
    return QByteArray("<%%") + key + "%%>" + value + "<%%/" + key + "%%>\r\n";
}

// The input of both tools, and an output folder "o" with a folder "x" beside it.
struct Workspace {
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    Workspace()
    {
        QDir(dir.path()).mkdir("o");
        QDir(dir.path()).mkdir("x");
        WriteFixture(path("tips.txt"), "Alpha\nBeta\nGamma\nDelta\n");
        WriteFixture(path("titles.txt"), "Ten ways\n");
        WriteFixture(path("s.dat"), Setting("RSArticlesToCreate", "2") + Setting("RSPrefixFileName", "-1")
                                        + Setting("RSPrefix", "art") + Setting("ASTPPIni", "1")
                                        + Setting("ASPPAIni", "1"));
    }
    // A run of `multi` (files A1.txt, A2.txt...) or `shuffle` ("(1) art.txt"...) into o.
    CliRun run(const QString& command, const QStringList& more = {}) const
    {
        if (command == "multi")
            return RunTool("loomcraft-cli",
                           QStringList{"multi", "--name", "A", "--out", path("o"), "--count", "2", "--seed", "3"} + more,
                           kArticle);
        return RunTool("weavecraft-cli", QStringList{"shuffle", "--tips", path("tips.txt"), "--titles", path("titles.txt"), "--settings",
                                                     path("s.dat"), "--seed", "3", "--out", path("o")}
                                             + more);
    }
    static QString firstName(const QString& command) { return command == "multi" ? "A1.txt" : "(1) art.txt"; }
    static QString secondName(const QString& command) { return command == "multi" ? "A2.txt" : "(2) art.txt"; }
};

const QString kSample = QFINDTESTDATA("../spinner/data/phrase/sample.dat");

CliRun Decrypt(const QString& out)
{
    return RunTool("loomcraft-cli", {"decrypt", "--passphrase", "tuvo47mzqe", kSample, out});
}

} // namespace

class TestOutputPathsCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(QFile::exists(ToolPath("loomcraft-cli")) && QFile::exists(ToolPath("weavecraft-cli")));
        QVERIFY(!kSample.isEmpty());
    }

    // A device or a pipe named as the output is written into, and a write it refuses
    // fails the command; it stays what it was.
    void devicesAsOutput_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("target"); // "fifo": a pipe nobody reads, made at the output path
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("reason");
        QTest::newRow("decrypt to /dev/full") << "decrypt" << "/dev/full" << 1 << "No space left on device";
        QTest::newRow("decrypt to /dev/null") << "decrypt" << "/dev/null" << 0 << "";
        QTest::newRow("decrypt to a pipe") << "decrypt" << "fifo" << 1 << "No such device or address";
        QTest::newRow("super title to /dev/full") << "super" << "/dev/full" << 1 << "No space left on device";
        QTest::newRow("super title to /dev/null") << "super" << "/dev/null" << 0 << "";
        QTest::newRow("multi file a pipe") << "multi" << "fifo" << 1 << "No such device or address";
        QTest::newRow("shuffle file a pipe") << "shuffle" << "fifo" << 1 << "No such device or address";
    }
    void devicesAsOutput()
    {
        QFETCH(QString, command);
        QFETCH(QString, target);
        QFETCH(int, exitCode);
        QFETCH(QString, reason);
        const Workspace w;
        QString path = target;
        if (target == "fifo") {
            path = command == "decrypt" || command == "super" ? w.path("out.txt")
                                                              : w.path("o/" + Workspace::firstName(command));
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        const mode_t kind = ModeOf(path) & S_IFMT;
        CliRun run;
        if (command == "decrypt")
            run = Decrypt(path);
        else if (command == "super")
            run = RunTool("weavecraft-cli", {"super", "--tips", w.path("tips.txt"), "--titles", w.path("titles.txt"), "--settings", w.path("s.dat"),
                                             "--title-out", path, "--content-out", w.path("content.txt")});
        else
            run = w.run(command);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(QString::fromUtf8(run.err).contains(reason), run.err.constData());
        QCOMPARE(ModeOf(path) & S_IFMT, kind);
        // Both files of the Super Article or neither.
        if (command == "super")
            QCOMPARE(ReadBytes(w.path("content.txt")) == "<missing>", exitCode != 0);
    }

    // Links planted in the output folder are replaced, never followed: nothing is written
    // outside the folder, also through a link that leads nowhere.
    void linksInTheOutputFolder_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("multi") << "multi";
        QTest::newRow("shuffle") << "shuffle";
    }
    void linksInTheOutputFolder()
    {
        QFETCH(QString, command);
        const Workspace w;
        WriteFixture(w.path("x/v"), "victim");
        QCOMPARE(::symlink("../x/v", QFile::encodeName(w.path("o/" + Workspace::firstName(command))).constData()), 0);
        QCOMPARE(::symlink("../x/new", QFile::encodeName(w.path("o/" + Workspace::secondName(command))).constData()), 0);
        const CliRun run = w.run(command);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(ReadBytes(w.path("x/v")), QByteArray("victim"));
        QCOMPARE(Entries(w.path("x")), QStringList{"v"});
        for (const QString& name : {Workspace::firstName(command), Workspace::secondName(command)}) {
            QVERIFY(S_ISREG(ModeOf(w.path("o/" + name))));
            QVERIFY(!ReadBytes(w.path("o/" + name)).isEmpty());
        }
    }

    // Files written over keep their permissions; a new decrypted list is the owner's alone.
    void replacedFilesKeepTheirMode_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("multi") << "multi";
        QTest::newRow("shuffle") << "shuffle";
        QTest::newRow("decrypt") << "decrypt";
        QTest::newRow("super") << "super";
    }
    void replacedFilesKeepTheirMode()
    {
        QFETCH(QString, command);
        const Workspace w;
        const QString path = command == "multi" || command == "shuffle" ? w.path("o/" + Workspace::secondName(command))
                                                                        : w.path("x/out.txt");
        WriteFixture(path, "old");
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);
        CliRun run;
        if (command == "decrypt")
            run = Decrypt(path);
        else if (command == "super")
            run = RunTool("weavecraft-cli", {"super", "--tips", w.path("tips.txt"), "--titles", w.path("titles.txt"), "--settings", w.path("s.dat"),
                                             "--title-out", w.path("x/title.txt"), "--content-out", path});
        else
            run = w.run(command);
        QCOMPARE(run.exitCode, 0);
        QVERIFY(ReadBytes(path) != "old");
        QCOMPARE(int(ModeOf(path) & 07777), 0640);
        if (command == "decrypt") {
            QCOMPARE(Decrypt(w.path("x/new.txt")).exitCode, 0);
            QCOMPARE(int(ModeOf(w.path("x/new.txt")) & 07777), 0600);
        }
    }

    // A name of 251 bytes, as long as the file system allows less ".txt", is written.
    void longNamesAreWritten()
    {
        const Workspace w;
        const QString name = QString(246, u'n');
        const CliRun multi = RunTool("loomcraft-cli", {"multi", "--name", name, "--out", w.path("o"), "--count", "1"},
                                     kArticle);
        QCOMPARE(multi.exitCode, 0);
        QCOMPARE(Entries(w.path("o")), QStringList{name + "1.txt"});
        const QString longest = w.path("x/" + QString(251, u't'));
        for (int round = 0; round < 2; ++round) {
            const CliRun super = RunTool("weavecraft-cli", {"super", "--tips", w.path("tips.txt"), "--titles", w.path("titles.txt"), "--settings",
                                                            w.path("s.dat"), "--title-out", longest, "--content-out",
                                                            w.path("x/c.txt")});
            QVERIFY2(super.exitCode == 0, super.err.constData());
        }
        QCOMPARE(Entries(w.path("x")).size(), 2);
    }

    // A run clears the partial files an ended run of either program left in its folder.
    void runClearsPartialFilesOfEndedRuns_data() { linksInTheOutputFolder_data(); }
    void runClearsPartialFilesOfEndedRuns()
    {
        QFETCH(QString, command);
        const Workspace w;
        // A process id above the system's largest belongs to no process.
        const QString stale = QStringLiteral("%1%2-1").arg(QLatin1String(kPartialFilePrefix)).arg(1 << 23);
        WriteFixture(w.path("o/" + stale), "half a version");
        QCOMPARE(w.run(command).exitCode, 0);
        QCOMPARE(Entries(w.path("o")), (QStringList{Workspace::firstName(command), Workspace::secondName(command)}));
    }

    // Names with bytes that are not UTF-8 are used as they are, for reading and writing.
    void namesThatAreNotUtf8()
    {
        const Workspace w;
        const QByteArray folder = QFile::encodeName(w.path("o"));
        const CliRun multi =
            RunProgram("sh", {"-c", "exec \"$0\" multi --name \"$(printf 'N\\377')\" --out \"$1\" --count 1", ToolPath("loomcraft-cli"),
                              w.path("o")},
                       "plain article\n");
        QCOMPARE(multi.exitCode, 0);
        const QByteArray written = folder + "/N\xFF" "1.txt";
        QCOMPARE(::access(written.constData(), F_OK), 0);

        const CliRun spin = RunProgram("sh", {"-c", "exec \"$0\" spin \"$1/N$(printf '\\377')1.txt\"",
                                              ToolPath("loomcraft-cli"), w.path("o")});
        QCOMPARE(spin.exitCode, 0);
        QCOMPARE(spin.out, QByteArray("plain article\r\n"));
        // Qt lists no such name and cannot remove it: the test does; nothing else was written.
        QCOMPARE(::unlink(written.constData()), 0);
        QVERIFY(Entries(w.path("o")).isEmpty());
    }

    // While one run writes into a folder, a second run into it is refused with a message
    // and writes nothing.
    void secondRunIntoAFolderIsRefused_data() { linksInTheOutputFolder_data(); }
    void secondRunIntoAFolderIsRefused()
    {
        QFETCH(QString, command);
        const Workspace w;
        FolderRunLock running;
        QVERIFY(running.take(w.path("o")).ok());
        const CliRun refused = w.run(command);
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(QString::fromUtf8(refused.err).contains(QString::fromLatin1(kFolderInUseMessage).arg(w.path("o"))),
                 refused.err.constData());
        QVERIFY(Entries(w.path("o")).isEmpty());
        running.release();
        QCOMPARE(w.run(command).exitCode, 0);
    }
};

QTEST_GUILESS_MAIN(TestOutputPathsCli)
#include "tst_outputpathscli.moc"
