#include "../common/FileSizeLimit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

struct Run {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

Run runCli(const QStringList& args, const QString& outputFile = {})
{
    QProcess process;
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(QCoreApplication::applicationDirPath() + "/../weavecraft-cli", args);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

// A folder holding tips, titles and a settings file; every run names its settings file so
// that no sufflesett.dat beside the program is read.
struct Files {
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray read(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QStringList common() const
    {
        return {"--tips", path("tips.txt"), "--titles", path("titles.txt"), "--settings", path("s.dat")};
    }
    Files()
    {
        write("tips.txt", "Alpha\nBeta\n\n  Gamma\nDelta\nEpsilon\nZeta\n");
        write("titles.txt", "What? Why: now\nTen ways\n");
        write("s.dat", "");
    }
};

QByteArray entry(const char* key, const char* value)
{
    return QByteArray("<%%") + key + "%%>" + value + "<%%/" + key + "%%>\r\n";
}

} // namespace

class TestWeavecraftCli : public QObject {
    Q_OBJECT

private slots:
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no command") << QStringList();
        QTest::newRow("unknown command") << QStringList{"spin"};
        QTest::newRow("missing --tips") << QStringList{"shuffle", "--out", "/tmp"};
        QTest::newRow("unknown option") << QStringList{"shuffle", "--tips", "t", "--count", "3"};
        QTest::newRow("bad seed") << QStringList{"shuffle", "--tips", "t", "--seed", "-1"};
        QTest::newRow("super without outputs") << QStringList{"super", "--tips", "t"};
    }

    void usageErrors()
    {
        QFETCH(QStringList, args);
        const Run run = runCli(args);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(!run.err.isEmpty());
    }

    void failedCheckPrintsTheWindowsMessage()
    {
        Files files;
        files.write("tips.txt", " \r\n\t\r\n");
        const Run run = runCli(QStringList{"shuffle"} + files.common() + QStringList{"--out", files.dir.path()});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, QByteArray("Please enter tips to generate your articles.\n"));
        const Run missing = runCli({"shuffle", "--tips", files.path("absent.txt"), "--settings", files.path("s.dat")});
        QCOMPARE(missing.exitCode, 1);
    }

    // The settings file is read as the window applies it: clamped counts, and of two radio
    // options stored as both selected the first wins.
    void shuffleIsRepeatableAndUsesTheSettings()
    {
        Files files;
        files.write("s.dat", entry("RSArticlesToCreate", "3") + entry("RSPPAIni", "0") + entry("RSPPAEnd", "0")
                                 + entry("RSInsertTitles", "-1") + entry("RSRandomTitle", "-1")
                                 + entry("RSPrefixFileName", "-1") + entry("RSPrefix", "art")
                                 + entry("RSUseTitles", "-1"));
        QVERIFY(QDir().mkpath(files.path("one")) && QDir().mkpath(files.path("two")));
        const QStringList args = QStringList{"shuffle"} + files.common() + QStringList{"--seed", "99"};
        const Run first = runCli(args + QStringList{"--out", " " + files.path("one") + " "});
        QCOMPARE(first.exitCode, 0);
        // No two of the articles share a run of four words.
        QCOMPARE(first.out, QByteArray("Process completed successfully!\nMost alike: 1 and 2, 0%\nAverage: 0%\n"));
        QCOMPARE(runCli(args + QStringList{"--out", files.path("two")}).exitCode, 0);
        const QStringList names = QDir(files.path("one")).entryList(QDir::Files, QDir::Name);
        QCOMPARE(names, (QStringList{"(1) art.txt", "(2) art.txt", "(3) art.txt"}));
        for (const QString& name : names) {
            const QByteArray text = files.read("one/" + name);
            QCOMPARE(files.read("two/" + name), text);
            // A title, an empty line and exactly one tip (paragraphs 1 to 1 after clamping).
            QCOMPARE(text.count("\r\n"), 3);
            QVERIFY(text.startsWith("What? Why: now\r\n\r\n") || text.startsWith("Ten ways\r\n\r\n"));
        }
    }

    void superWritesTitleAndContent()
    {
        Files files;
        files.write("s.dat", entry("ASTPPIni", "2") + entry("ASPPAIni", "3") + entry("ASGroupTitles", "True"));
        const QStringList args = QStringList{"super"} + files.common()
            + QStringList{"--seed", "5", "--title-out", files.path("t.txt"), "--content-out", files.path("c.txt")};
        QCOMPARE(runCli(args).exitCode, 0);
        QCOMPARE(files.read("t.txt"), QByteArray("{What? Why: now|Ten ways}"));
        const QByteArray content = files.read("c.txt");
        QCOMPARE(content.count("}\r\n"), 3);
        QCOMPARE(content.count("|"), 3);
        QCOMPARE(runCli(args).exitCode, 0);
        QCOMPARE(files.read("c.txt"), content);

        files.write("s.dat", entry("ASTPPIni", "4") + entry("ASPPAIni", "2") + entry("ASGroupTitles", "0"));
        const Run shortage = runCli(args);
        QCOMPARE(shortage.exitCode, 1);
        QCOMPARE(shortage.err,
                 QByteArray("You need at least 8 tips to generate your \"Super Article\" with these settings.\n"));
    }

    // A content file that cannot be written leaves the title file as it was too.
    void superWritesBothFilesOrNeither()
    {
        Files files;
        files.write("t.txt", "earlier title");
        files.write("c.txt", "earlier content");
        files.write("s.dat", entry("ASTPPIni", "2") + entry("ASPPAIni", "3"));
        QByteArray tips;
        for (char c = 'a'; c < 'g'; ++c)
            tips += QByteArray(400, c) + "\n";
        files.write("tips.txt", tips);
        Run run;
        {
            const FileSizeLimit disk(1000);
            run = runCli(QStringList{"super"} + files.common()
                         + QStringList{"--title-out", files.path("t.txt"), "--content-out", files.path("c.txt")});
        }
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("c.txt") && run.err.contains("large"), run.err.constData());
        QCOMPARE(files.read("t.txt"), QByteArray("earlier title"));
        QCOMPARE(files.read("c.txt"), QByteArray("earlier content"));
        QCOMPARE(QDir(files.dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 5);
    }

    // The status line that does not reach standard output fails the run with the reason.
    void outputThatCannotBeWrittenFails()
    {
        Files files;
        QVERIFY(QDir().mkpath(files.path("out")));
        const Run run = runCli(QStringList{"shuffle"} + files.common() + QStringList{"--out", files.path("out")},
                               QStringLiteral("/dev/full"));
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("Cannot write to standard output: No space left on device"),
                 run.err.constData());
        QCOMPARE(runCli({"--help"}, QStringLiteral("/dev/full")).exitCode, 1);
        QCOMPARE(runCli({"--version"}, QStringLiteral("/dev/full")).exitCode, 1);
    }

    // The first line names the tool and its release, as help2man and packagers expect.
    // Settings are read from a regular file only: a pipe named as one would block the tool.
    void settingsPipeIsRefused_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("shuffle") << "shuffle";
        QTest::newRow("super") << "super";
    }
    void settingsPipeIsRefused()
    {
        QFETCH(QString, command);
        Files files;
        QFile::remove(files.path("s.dat"));
        QVERIFY(mkfifo(QFile::encodeName(files.path("s.dat")).constData(), 0600) == 0);
        QStringList args = QStringList{command} + files.common();
        if (command == "super")
            args << "--title-out" << files.path("title.txt") << "--content-out" << files.path("content.txt");
        else
            args << "--out" << files.path("out");
        const Run run = runCli(args);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("Not a regular file"), run.err.constData());
    }

    void versionNamesToolAndRelease()
    {
        const Run run = runCli({"--version"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("weavecraft-cli " WORDLOOM_VERSION_FOR_TEST "\n"));
        QCOMPARE(run.err, QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestWeavecraftCli)
#include "tst_weavecraftcli.moc"
