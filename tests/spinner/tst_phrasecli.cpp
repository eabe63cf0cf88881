/*
 * Runs the "smart-tokens" and "decrypt" commands of loomcraft-cli as child processes and checks
 * their exit codes and results. Both tests go through runCli, which sends the text to standard
 * input and returns the exit code and standard output. Phrases come from a plain list written by
 * the test or from the encrypted sample in the test data.
 */
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run {
    int exitCode;
    QByteArray out;
};

QString cliPath()
{
    return QCoreApplication::applicationDirPath() + "/../loomcraft-cli";
}

// Runs loomcraft-cli with its own empty configuration folder.
Run runCli(const QStringList& args, const QByteArray& input = {})
{
    // Being static, the folder is shared by all runs of this process and removed at its end. The
    // user's own settings therefore cannot change a result.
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
            process.readAllStandardOutput()};
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as failure. The file closes on return, so the child process finds all
    // bytes in it.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestPhraseCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips all tests of the class.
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
        // The words inserted follow the case of the word found, "quickly" stays because only whole
        // words match, and the output ends in CR LF though the input has no final break.
        QCOMPARE(run.out, QByteArray("{Quick|Fast} {quick|fast}\r\nquickly\r\n"));

        const QString encrypted = QFINDTESTDATA("data/phrase/sample.dat");
        // The entry is quick|fast|rapid, yet "rapid" in the text gets no token, while its first
        // word does.
        run = runCli({"smart-tokens", "--phrases", encrypted}, "rapid quick");
        QCOMPARE(run.out, QByteArray("rapid {quick|fast|rapid}\r\n"));
        // With a wrong pass phrase the text comes through without tokens; decrypt, in contrast,
        // exits with 1.
        run = runCli({"smart-tokens", "--phrases", encrypted, "--passphrase", "wrong"}, "rapid quick");
        QCOMPARE(run.out, QByteArray("rapid quick\r\n"));

        // By default, the database beside the program under the configured pass phrase.
        if (QFile::exists(QCoreApplication::applicationDirPath() + "/../longphrs.dat")) {
            run = runCli({"smart-tokens"}, "In fact, it was ice cream.");
            QCOMPARE(run.exitCode, 0);
            QVERIFY2(run.out.startsWith("{In fact|"), run.out.constData());
        }

        // An absent database gives 1; two phrase sources at once, or two articles, are usage
        // errors and give 2.
        QCOMPARE(runCli({"smart-tokens", "--phrases", dir.filePath("absent.dat")}, "x").exitCode, 1);
        QCOMPARE(runCli({"smart-tokens", "--phrase-list", plain, "--phrases", encrypted}, "x").exitCode, 2);
        QCOMPARE(runCli({"smart-tokens", "a", "b"}, "x").exitCode, 2);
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

        QCOMPARE(runCli({"decrypt", "--passphrase", "wrong", encrypted, out}).exitCode, 1);
        // The first decrypt filled this file, so size 0 shows that the failed one emptied it.
        QCOMPARE(QFileInfo(out).size(), 0);
        QCOMPARE(runCli({"decrypt", dir.filePath("absent.dat"), out}).exitCode, 1);
        QCOMPARE(runCli({"decrypt", encrypted}).exitCode, 2);
    }
};

QTEST_GUILESS_MAIN(TestPhraseCli)
#include "tst_phrasecli.moc"
