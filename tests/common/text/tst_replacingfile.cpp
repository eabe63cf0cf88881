#include "FileSystemName.h"
#include "FolderRunLock.h"
#include "ReplacingFile.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The two ways files are written: a file the user names (Save, the Super Article, the
// settings) and a file of a run into a folder (Multiple Spin, the Random Shuffler).
Status Write(bool inFolder, const QString& path, const QByteArray& bytes)
{
    return inFolder ? WriteBytesReplacing(path, bytes) : WriteBytesAtomically(path, bytes);
}

void AddWriterRows(const char* name, const std::function<void(QTestData&)>& rest)
{
    rest(QTest::newRow(qPrintable(QStringLiteral("%1, named file").arg(QLatin1String(name)))) << false);
    rest(QTest::newRow(qPrintable(QStringLiteral("%1, file of a run").arg(QLatin1String(name)))) << true);
}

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
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
}

// Every name in a folder, hidden ones included.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// The id of a process that has ended.
qint64 EndedProcessId()
{
    QProcess process;
    process.start(QStringLiteral("true"), {});
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}

} // namespace

class TestReplacingFile : public QObject {
    Q_OBJECT

private slots:
    // A device or a pipe at the output path is written into or refused, never replaced by
    // a regular file; a device that fails the write fails the whole write.
    void devicesAndPipesAreWrittenInto_data()
    {
        QTest::addColumn<bool>("inFolder");
        QTest::addColumn<QString>("target");      // "fifo" and "fifo without reader" are made
        QTest::addColumn<QString>("reason");      // empty when the write succeeds
        for (const auto& [target, reason] : {std::pair<const char*, const char*>{"/dev/null", ""},
                                             {"/dev/full", "No space left on device"},
                                             {"fifo", ""},
                                             {"fifo without reader", "No such device or address"}})
            AddWriterRows(target, [&](QTestData& row) {
                row << QString::fromLatin1(target) << QString::fromLatin1(reason);
            });
    }
    void devicesAndPipesAreWrittenInto()
    {
        QFETCH(bool, inFolder);
        QFETCH(QString, target);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QString path = target;
        int reader = -1;
        if (target.startsWith("fifo")) {
            path = dir.filePath("A1.txt");
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            if (target == "fifo")
                reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
        }
        const mode_t kind = ModeOf(path) & S_IFMT;

        const Status status = Write(inFolder, path, "a phrase list in clear\r\n");
        QCOMPARE(status.ok(), reason.isEmpty());
        if (!status.ok())
            QVERIFY2(status.error().contains(path) && status.error().contains(reason), qPrintable(status.error()));
        QCOMPARE(ModeOf(path) & S_IFMT, kind);
        if (reader >= 0) {
            char got[64] = {};
            const ssize_t n = ::read(reader, got, sizeof got);
            ::close(reader);
            QCOMPARE(QByteArray(got, int(n)), QByteArray("a phrase list in clear\r\n"));
        }
        if (target.startsWith("fifo"))
            QCOMPARE(Entries(dir.path()), QStringList{"A1.txt"});
    }

    // A link at the output path: a file the user names follows it (the link stays); a run
    // into a folder replaces the link itself and writes nothing outside the folder, also
    // when the link leads nowhere.
    void linksAtTheOutputPath_data()
    {
        QTest::addColumn<bool>("inFolder");
        QTest::addColumn<bool>("dangling");
        for (const bool dangling : {false, true})
            AddWriterRows(dangling ? "dangling link" : "link to a file",
                          [&](QTestData& row) { row << dangling; });
    }
    void linksAtTheOutputPath()
    {
        QFETCH(bool, inFolder);
        QFETCH(bool, dangling);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkdir("o") && QDir(root.path()).mkdir("x"));
        const QString outside = root.filePath("x/v");
        if (!dangling)
            WriteFixture(outside, "victim");
        const QString path = root.filePath("o/A1.txt");
        QCOMPARE(::symlink("../x/v", QFile::encodeName(path).constData()), 0);

        QVERIFY(Write(inFolder, path, "new version").ok());
        if (inFolder) {
            QVERIFY(S_ISREG(ModeOf(path)));
            QCOMPARE(ReadBytes(path), QByteArray("new version"));
            QCOMPARE(ReadBytes(outside), dangling ? QByteArray("<missing>") : QByteArray("victim"));
        } else {
            QVERIFY(S_ISLNK(ModeOf(path)));
            QCOMPARE(ReadBytes(outside), QByteArray("new version"));
        }
        QCOMPARE(Entries(root.filePath("o")), QStringList{"A1.txt"});
        QCOMPARE(Entries(root.filePath("x")), dangling && inFolder ? QStringList() : QStringList{"v"});
    }

    // A replaced file keeps its permissions; a new one gets the usual ones.
    void replacedFileKeepsItsMode_data()
    {
        QTest::addColumn<bool>("inFolder");
        QTest::addColumn<int>("mode");
        for (const int mode : {0600, 0640, 0604, 0755})
            AddWriterRows(qPrintable(QString::number(mode, 8)), [&](QTestData& row) { row << mode; });
    }
    void replacedFileKeepsItsMode()
    {
        QFETCH(bool, inFolder);
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QString path = dir.filePath("A2.txt");
        WriteFixture(path, "old");
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
        QVERIFY(Write(inFolder, path, "new").ok());
        QCOMPARE(ReadBytes(path), QByteArray("new"));
        QCOMPARE(int(ModeOf(path) & 07777), mode);

        const mode_t mask = ::umask(0);
        ::umask(mask);
        const QString fresh = dir.filePath("A3.txt");
        QVERIFY(Write(inFolder, fresh, "new").ok());
        QCOMPARE(int(ModeOf(fresh) & 07777), int(0666 & ~mask));
    }

    // Names up to the longest a file system allows are written and replaced; the hidden
    // name of a file being written never makes them too long.
    void longestNamesAreWritten_data()
    {
        QTest::addColumn<bool>("inFolder");
        QTest::addColumn<int>("length");
        for (const int length : {251, 255})
            AddWriterRows(qPrintable(QStringLiteral("%1 bytes").arg(length)),
                          [&](QTestData& row) { row << length; });
    }
    void longestNamesAreWritten()
    {
        QFETCH(bool, inFolder);
        QFETCH(int, length);
        QTemporaryDir dir;
        const QString name = QString(length - 4, u'n') + ".txt";
        const QString path = dir.filePath(name);
        const Status created = Write(inFolder, path, "first");
        QVERIFY2(created.ok(), qPrintable(created.error()));
        const Status replaced = Write(inFolder, path, "second");
        QVERIFY2(replaced.ok(), qPrintable(replaced.error()));
        QCOMPARE(ReadBytes(path), QByteArray("second"));
        QCOMPARE(Entries(dir.path()), QStringList{name});
    }

    // While a file is being written it has no name in the folder, so a process killed
    // then leaves nothing behind; the earlier file stays until the commit.
    void fileBeingWrittenHasNoName()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("A1.txt");
        WriteFixture(path, "old");
        {
            ReplacingFile file(path, {ReplacingFile::LinkPolicy::Replace, false});
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(WriteWhole(file, QByteArray(100000, 'x')));
            QCOMPARE(Entries(dir.path()), QStringList{"A1.txt"});
            QCOMPARE(ReadBytes(path), QByteArray("old"));
            QVERIFY(file.commit());
        }
        QCOMPARE(ReadBytes(path), QByteArray(100000, 'x'));
        {
            ReplacingFile dropped(path);
            QVERIFY(dropped.open(QIODevice::WriteOnly));
            QVERIFY(WriteWhole(dropped, "never committed"));
        }
        QCOMPARE(ReadBytes(path), QByteArray(100000, 'x'));
        QCOMPARE(Entries(dir.path()), QStringList{"A1.txt"});
    }

    // Partial files of processes that have ended are cleared when a run takes the folder;
    // those of a running process and other hidden files stay.
    void takingAFolderClearsPartialFilesOfEndedRuns()
    {
        QTemporaryDir dir;
        const QString ended = QStringLiteral("%1%2-7").arg(QLatin1String(kPartialFilePrefix)).arg(EndedProcessId());
        const QString running =
            QStringLiteral("%1%2-7").arg(QLatin1String(kPartialFilePrefix)).arg(qint64(::getppid()));
        for (const QString& name : {ended, running, QStringLiteral(".A41116.txt.123-4"), QStringLiteral("A1.txt")})
            WriteFixture(dir.filePath(name), "x");
        FolderRunLock lock;
        QVERIFY(lock.take(dir.path()).ok());
        QStringList left = {running, QStringLiteral(".A41116.txt.123-4"), QStringLiteral("A1.txt")};
        left.sort();
        QCOMPARE(Entries(dir.path()), left);
    }

    // One run at a time writes into a folder: a second is refused with a message until
    // the first lets go, and the hold leaves nothing in the folder.
    void secondRunIntoAFolderIsRefused()
    {
        QTemporaryDir dir;
        QTemporaryDir other;
        FolderRunLock first;
        QVERIFY(first.take(dir.path()).ok());
        FolderRunLock second;
        const Status refused = second.take(dir.path());
        QVERIFY(!refused.ok());
        QCOMPARE(refused.error(), QString::fromLatin1(kFolderInUseMessage).arg(dir.path()));
        QVERIFY(second.take(other.path()).ok());
        first.release();
        QVERIFY(second.take(dir.path()).ok());
        QVERIFY(Entries(dir.path()).isEmpty());
    }

    // File names keep their bytes through a QString, UTF-8 or not.
    void fileNamesKeepTheirBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown"); // how the name reads; "%XX" stands for the byte XX kept
        QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9.txt") << QStringLiteral("café.txt");
        QTest::newRow("Latin-1 byte") << QByteArray("N\xFF") << QStringLiteral("N%FF");
        QTest::newRow("cut-short UTF-8") << QByteArray("a\xC3") << QStringLiteral("a%C3");
        QTest::newRow("encoded surrogate") << QByteArray("\xED\xB3\xBF") << QStringLiteral("%ED%B3%BF");
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << QStringLiteral("%C0%AF");
        QTest::newRow("beyond U+FFFF") << QByteArray("\xF0\x9F\x98\x80") << QStringLiteral("\U0001F600");
    }
    void fileNamesKeepTheirBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        // A kept byte is the character U+DC00 + byte, which no literal can spell.
        for (qsizetype at; (at = shown.indexOf(u'%')) >= 0;)
            shown.replace(at, 3, QChar(char16_t(0xDC00 + shown.mid(at + 1, 2).toUInt(nullptr, 16))));
        QCOMPARE(DecodeFileName(bytes), shown);
        QCOMPARE(EncodeFileName(shown), bytes);
        QCOMPARE(EncodeFileName(QStringLiteral("plain name")), QFile::encodeName("plain name"));
    }

    // A file whose name is not UTF-8 is written, replaced and read under that very name.
    void fileNotNamedInUtf8IsWrittenAndRead()
    {
        QTemporaryDir dir;
        const QByteArray raw = QFile::encodeName(dir.path()) + "/N\xFF" "1.txt";
        const QString path = DecodeFileName(raw);
        QVERIFY(WriteBytesReplacing(path, "one").ok());
        QVERIFY(WriteBytesAtomically(path, "two").ok());
        QCOMPARE(::access(raw.constData(), F_OK), 0);
        const Expected<QByteArray> read = ReadFileBytes(path);
        QVERIFY2(read.ok(), qPrintable(read.error()));
        QCOMPARE(*read, QByteArray("two"));
        QVERIFY(IsExistingFolder(DecodeFileName(QFile::encodeName(dir.path()))));
        // Qt lists no such name and cannot remove it: the test does.
        QCOMPARE(::unlink(raw.constData()), 0);
        QVERIFY(Entries(dir.path()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestReplacingFile)
#include "tst_replacingfile.moc"
