#include "../common/FileSizeLimit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Run {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

QString cliPath()
{
    return QCoreApplication::applicationDirPath() + "/../loomcraft-cli";
}

// Runs loomcraft-cli with its own empty configuration folder.
Run runCli(const QStringList& args, const QByteArray& input = {})
{
    static QTemporaryDir config;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", config.path());
    process.setProcessEnvironment(env);
    process.start(cliPath(), args);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The encrypted sample with one byte flipped; negative positions count from the end.
QByteArray damagedSample(qsizetype at)
{
    QByteArray bytes = readFile(QFINDTESTDATA("data/phrase/sample.dat"));
    bytes[at < 0 ? bytes.size() + at : at] ^= 0x20;
    return bytes;
}

// Runs a loomcraft-cli at program with configFolder as its configuration folder, giving
// up after a few seconds (a tool that waits on a pipe shows as -2).
Run runCliAt(const QString& program, const QString& configFolder, const QStringList& args,
             const QByteArray& input = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", configFolder);
    process.setProcessEnvironment(env);
    process.start(program, args);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        return {-2, {}, {}};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

// The tool as a program of its own folder, so that the phrase database beside it is the
// test's: a hard link where the file system allows one, else a copy.
QString toolInFolder(const QString& folder)
{
    const QString program = QDir(folder).filePath("loomcraft-cli");
    if (::link(QFile::encodeName(cliPath()).constData(), QFile::encodeName(program).constData()) != 0)
        QFile::copy(cliPath(), program);
    return program;
}

} // namespace

class TestPhraseCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!QFile::exists(cliPath()))
            QSKIP("loomcraft-cli is not built");
    }

    void smartTokensSources()
    {
        QTemporaryDir dir;
        const QString plain = dir.filePath("phrases.txt");
        QVERIFY(writeFile(plain, "quick|fast\n"));
        Run run = runCli({"smart-tokens", "--phrase-list", plain}, "Quick quick\nquickly");
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("{Quick|Fast} {quick|fast}\r\nquickly\r\n"));

        const QString encrypted = QFINDTESTDATA("data/phrase/sample.dat");
        run = runCli({"smart-tokens", "--phrases", encrypted}, "rapid quick");
        QCOMPARE(run.out, QByteArray("rapid {quick|fast|rapid}\r\n"));

        // By default, the database beside the program under the configured pass phrase.
        if (QFile::exists(QCoreApplication::applicationDirPath() + "/../longphrs.dat")) {
            run = runCli({"smart-tokens"}, "In fact, it was ice cream.");
            QCOMPARE(run.exitCode, 0);
            QVERIFY2(run.out.startsWith("{In fact|"), run.out.constData());
        }

        QCOMPARE(runCli({"smart-tokens", "--phrases", dir.filePath("absent.dat")}, "x").exitCode, 1);
        QCOMPARE(runCli({"smart-tokens", "--phrase-list", plain, "--phrases", encrypted}, "x").exitCode, 2);
        QCOMPARE(runCli({"smart-tokens", "a", "b"}, "x").exitCode, 2);
    }

    // A database named on the command line loads whole or the command fails with the reason;
    // the article is not printed unchanged as if nothing had matched.
    void namedDatabaseMustLoadWhole_data()
    {
        QTest::addColumn<QByteArray>("database");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("message");
        const QByteArray sample = readFile(QFINDTESTDATA("data/phrase/sample.dat"));
        QTest::newRow("wrong pass phrase") << sample << QStringList{"--passphrase", "wrong"}
                                           << "wrong pass phrase, or not a phrase database";
        QTest::newRow("empty file") << QByteArray() << QStringList() << "wrong pass phrase, or not a phrase database";
        QTest::newRow("damaged data") << damagedSample(12) << QStringList() << "damaged: authentication failed";
        QTest::newRow("cut short") << sample.left(sample.size() - 12) << QStringList() << "damaged";
        QTest::newRow("too large") << QByteArray("sparse") << QStringList() << "too large for a phrase database";
    }
    void namedDatabaseMustLoadWhole()
    {
        QFETCH(QByteArray, database);
        QFETCH(QStringList, options);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath("phrases.dat");
        if (database == "sparse") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64(300) << 20));
        } else {
            QVERIFY(writeFile(path, database));
        }
        const Run run = runCli(QStringList{"smart-tokens", "--phrases", path} + options, "rapid quick");
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
        QCOMPARE(run.out, QByteArray());
    }

    // The program's own database loads whole or the command fails with the reason, as a
    // database named on the command line does: nothing that failed its check is used.
    void defaultDatabaseMustLoadWhole_data()
    {
        QTest::addColumn<QByteArray>("database"); // "<folder>": a folder of that name; "<none>": no file
        QTest::addColumn<QByteArray>("passPhrase"); // in the settings; empty: none set
        QTest::addColumn<QString>("message");
        const QByteArray sample = readFile(QFINDTESTDATA("data/phrase/sample.dat"));
        QTest::newRow("a flipped byte") << damagedSample(12) << QByteArray() << "damaged: authentication failed";
        QTest::newRow("cut short") << sample.left(sample.size() - 12) << QByteArray() << "damaged";
        QTest::newRow("wrong pass phrase in the settings") << sample << QByteArray("wrong")
                                                           << "wrong pass phrase, or not a phrase database";
        QTest::newRow("a folder") << QByteArray("<folder>") << QByteArray() << "Not a regular file";
        QTest::newRow("missing") << QByteArray("<none>") << QByteArray() << "No such file";
    }
    void defaultDatabaseMustLoadWhole()
    {
        QFETCH(QByteArray, database);
        QFETCH(QByteArray, passPhrase);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("bin") && QDir(dir.path()).mkpath("config/Loomcraft"));
        const QString bin = dir.filePath("bin");
        const QString program = toolInFolder(bin);
        if (database == "<folder>")
            QVERIFY(QDir(bin).mkpath("longphrs.dat"));
        else if (database != "<none>")
            QVERIFY(writeFile(QDir(bin).filePath("longphrs.dat"), database));
        if (!passPhrase.isEmpty())
            QVERIFY(writeFile(dir.filePath("config/Loomcraft/loomcraft.conf"),
                              "[PhraseDatabase]\nPassPhrase=" + passPhrase + "\n"));
        const Run run = runCliAt(program, dir.filePath("config"), {"smart-tokens"}, "rapid quick");
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
        QCOMPARE(run.out, QByteArray());
    }

    // A line whose phrases hold a brace is skipped, and standard error counts such lines.
    void phrasesWithBracesAreSkipped()
    {
        QTemporaryDir dir;
        const QString plain = dir.filePath("phrases.txt");
        QVERIFY(writeFile(plain, "quick|fast\nrapid|{swift|speedy}\nslow|sl}ow\n"));
        const Run run = runCli({"smart-tokens", "--phrase-list", plain}, "rapid quick slow");
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("rapid {quick|fast} slow\r\n"));
        QVERIFY2(run.err.contains("2 lines of the phrase list skipped"), run.err.constData());
    }

    // Settings are read from a regular file only: a pipe in its place would block the tool.
    void settingsPipeDoesNotBlock()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("Loomcraft"));
        QVERIFY(mkfifo(QFile::encodeName(dir.filePath("Loomcraft/loomcraft.conf")).constData(), 0600) == 0);
        const Run run = runCliAt(cliPath(), dir.path(),
                                 {"smart-tokens", "--phrases", QFINDTESTDATA("data/phrase/sample.dat")}, "rapid quick");
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("rapid {quick|fast|rapid}\r\n"));
    }

    void decryptExitCodes()
    {
        QTemporaryDir dir;
        const QString encrypted = QFINDTESTDATA("data/phrase/sample.dat");
        const QString out = dir.filePath("out.txt");
        QCOMPARE(runCli({"decrypt", encrypted, out}).exitCode, 0);
        QFile plain(out);
        QVERIFY(plain.open(QIODevice::ReadOnly));
        QVERIFY(plain.readAll().startsWith("quick|fast|rapid\r\n"));
        plain.close();

        // The database in the clear is its owner's alone.
        QCOMPARE(QFileInfo(out).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());

        QCOMPARE(runCli({"decrypt", dir.filePath("absent.dat"), out}).exitCode, 1);
        QCOMPARE(runCli({"decrypt", encrypted}).exitCode, 2);

        // A pipe gives no size up front; it is read whole.
        const Run piped = runCli({"decrypt", "/dev/stdin", dir.filePath("piped.txt")}, readFile(encrypted));
        QCOMPARE(piped.exitCode, 0);
        QCOMPARE(readFile(dir.filePath("piped.txt")), readFile(out));
    }

    // A decryption that fails says why and leaves OUT exactly as it was, with no plain
    // text anywhere in its folder.
    void decryptFailureKeepsOutput_data()
    {
        QTest::addColumn<QByteArray>("database");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QByteArray sample = readFile(QFINDTESTDATA("data/phrase/sample.dat"));
        QTest::newRow("wrong pass phrase") << sample << QStringList{"--passphrase", "wrong"} << 1
                                           << "wrong pass phrase, or not a phrase database";
        QTest::newRow("empty file") << QByteArray() << QStringList() << 1
                                    << "wrong pass phrase, or not a phrase database";
        QTest::newRow("damaged data") << damagedSample(12) << QStringList() << 1
                                      << "damaged: authentication failed";
        QTest::newRow("damaged code") << damagedSample(-1) << QStringList() << 1
                                      << "damaged: authentication failed";
        QTest::newRow("cut short") << sample.left(sample.size() - 12) << QStringList() << 1 << "damaged";
        // Refused before any of it is decrypted, as smart-tokens refuses it.
        QTest::newRow("too large") << QByteArray("sparse") << QStringList() << 1 << "too large for a phrase database";
    }
    void decryptFailureKeepsOutput()
    {
        QFETCH(QByteArray, database);
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString in = dir.filePath("in.dat");
        const QString out = dir.filePath("out.txt");
        if (database == "sparse") {
            QFile file(in);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64(2) << 30));
        } else {
            QVERIFY(writeFile(in, database));
        }
        QVERIFY(writeFile(out, "earlier\n"));
        const Run run = runCli(QStringList{"decrypt"} + options + QStringList{in, out});
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
        QCOMPARE(readFile(out), QByteArray("earlier\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"in.dat", "out.txt"}));
    }

    // IN and OUT that are one file are refused before anything is opened for writing.
    void decryptRefusesOneFileAsBoth_data()
    {
        QTest::addColumn<QString>("outName");
        QTest::newRow("same name") << "db.dat";
        QTest::newRow("other spelling") << "./sub/../db.dat";
        QTest::newRow("symbolic link") << "link.dat";
        QTest::newRow("hard link") << "hard.dat";
    }
    void decryptRefusesOneFileAsBoth()
    {
        QFETCH(QString, outName);
        QTemporaryDir dir;
        const QString db = dir.filePath("db.dat");
        const QByteArray sample = readFile(QFINDTESTDATA("data/phrase/sample.dat"));
        QVERIFY(writeFile(db, sample));
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        QVERIFY(QFile::link(db, dir.filePath("link.dat")));
        QVERIFY(::link(QFile::encodeName(db).constData(), QFile::encodeName(dir.filePath("hard.dat")).constData()) == 0);
        const Run run = runCli({"decrypt", db, dir.filePath(outName)});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains("same file"), run.err.constData());
        QCOMPARE(readFile(db), sample);
    }

    // A disk that fills up during the decryption is named as the reason; OUT stays.
    void decryptOnFullDiskKeepsOutput()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath("out.txt");
        QVERIFY(writeFile(out, "earlier\n"));
        Run run;
        {
            const FileSizeLimit limit(8);
            run = runCli({"decrypt", QFINDTESTDATA("data/phrase/sample.dat"), out});
        }
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("Cannot write file") && run.err.contains("File too large"), run.err.constData());
        QCOMPARE(readFile(out), QByteArray("earlier\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.txt"});
    }
};

QTEST_GUILESS_MAIN(TestPhraseCli)
#include "tst_phrasecli.moc"
