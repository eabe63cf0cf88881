#include "../common/ReadOnlyFolder.h"
#include "SettingsFile.h"
#include "SettingsLocation.h"
#include "ShufflerSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

Q_DECLARE_METATYPE(ShufflerSettings)

namespace {

QString entry(const char* key, const QString& value)
{
    return QStringLiteral("<%%%1%%>%2<%%/%1%%>\r\n").arg(QLatin1String(key), value);
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestShufflerSettings : public QObject {
    Q_OBJECT

private slots:
    void writesFourteenLinesInOrder()
    {
        ShufflerSettings s;
        s.RSPPAEnd = -3;
        s.RSInsertTitles = false;
        s.FixedTitle = QStringLiteral("Line one\r\nLine two");
        s.BrowseRSOutputFolder = QStringLiteral(" /tmp/out ");
        const QString expected =
            QStringLiteral("<%%RSArticlesToCreate%%>10<%%/RSArticlesToCreate%%>\r\n"
                           "<%%RSPPAIni%%>5<%%/RSPPAIni%%>\r\n"
                           "<%%RSPPAEnd%%>-3<%%/RSPPAEnd%%>\r\n"
                           "<%%RSInsertTitles%%>0<%%/RSInsertTitles%%>\r\n"
                           "<%%RSFixedTitle%%>0<%%/RSFixedTitle%%>\r\n"
                           "<%%FixedTitle%%>Line one\r\nLine two<%%/FixedTitle%%>\r\n"
                           "<%%RSRandomTitle%%>-1<%%/RSRandomTitle%%>\r\n"
                           "<%%RSPrefixFileName%%>-1<%%/RSPrefixFileName%%>\r\n"
                           "<%%RSPrefix%%>articles<%%/RSPrefix%%>\r\n"
                           "<%%RSUseTitles%%>0<%%/RSUseTitles%%>\r\n"
                           "<%%BrowseRSOutputFolder%%> /tmp/out <%%/BrowseRSOutputFolder%%>\r\n"
                           "<%%ASTPPIni%%>3<%%/ASTPPIni%%>\r\n"
                           "<%%ASPPAIni%%>5<%%/ASPPAIni%%>\r\n"
                           "<%%ASGroupTitles%%>-1<%%/ASGroupTitles%%>\r\n");
        QCOMPARE(FormatShufflerSettings(s), expected);
    }

    void roundTripThroughFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("nested/sufflesett.dat"));
        ShufflerSettings s;
        s.RSArticlesToCreate = 250;
        s.RSFixedTitle = true;
        s.RSRandomTitle = false;
        s.FixedTitle = QStringLiteral("Two\r\nlines");
        s.RSPrefix = QStringLiteral("Ünïcode");
        s.ASGroupTitles = false;
        QVERIFY(WriteShufflerSettings(path, s).ok()); // creates the missing folder
        QCOMPARE(readBytes(path).count("\r\n"), 15);  // the fixed title spans two lines
        const auto back = ReadShufflerSettings(path);
        QVERIFY(back.ok());
        QCOMPARE(*back, s);
    }

    void missingFileGivesDefaults()
    {
        QTemporaryDir dir;
        const auto read = ReadShufflerSettings(dir.filePath(QStringLiteral("sufflesett.dat")));
        QVERIFY(read.ok());
        QCOMPARE(*read, ShufflerSettings());
        QCOMPARE(read->RSPrefix, QStringLiteral("articles"));
    }

    void unreadableFileIsAnError()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sufflesett.dat"));
        QVERIFY(QDir().mkpath(path)); // a folder where the file should be
        QVERIFY(!ReadShufflerSettings(path).ok());
    }

    void parse_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<ShufflerSettings>("expected");
        ShufflerSettings s;

        // An existing file without an entry for a text key leaves that text empty.
        ShufflerSettings empty;
        empty.FixedTitle.clear();
        empty.RSPrefix.clear();
        empty.BrowseRSOutputFolder.clear();
        QTest::newRow("nominal: empty file") << QString() << empty;

        s = empty;
        s.RSPPAIni = 5;
        QTest::newRow("robustness: abc for an integer") << entry("RSPPAIni", "abc") << s;

        const struct { const char* text; bool value; } booleans[] = {
            {"True", true}, {"false", false}, {"1", true}, {"-1", true}, {"0", false},
            {"2.5", true}, {"1e3", true}, {"0.0", false}, {"TRUE", true},
        };
        for (const auto& b : booleans) {
            s = empty;
            s.RSInsertTitles = b.value;
            QTest::addRow("nominal: boolean %s", b.text) << entry("RSInsertTitles", b.text) << s;
        }
        s = empty;
        QTest::newRow("robustness: yes falls back") << entry("RSInsertTitles", "yes") + entry("ASGroupTitles", "no") << s;

        const struct { const char* text; qint32 value; } integers[] = {
            {"42", 42}, {"  42", 42}, {"+7", 7}, {"-12", -12}, {"$1F", 31}, {"0x10", 16},
            {"2147483647", 2147483647}, {"-2147483648", qint32(-2147483647 - 1)},
            {"2147483648", 10}, {"42 ", 10}, {"4.0", 10}, {"", 10}, {"-", 10}, {"0x", 10},
        };
        for (const auto& i : integers) {
            s = empty;
            s.RSArticlesToCreate = i.value;
            QTest::addRow("integer '%s'", i.text) << entry("RSArticlesToCreate", i.text) << s;
        }

        s = empty;
        s.RSPPAIni = 2;
        QTest::newRow("nominal: case-blind tags")
            << QStringLiteral("<%%rsppaini%%>2<%%/RSPPAINI%%>\r\n") << s;

        // RSPPAEnd stands before RSArticlesToCreate: once the latter is read, the working
        // text has moved past it.
        s = empty;
        s.RSArticlesToCreate = 20;
        QTest::newRow("robustness: entries out of order")
            << entry("RSPPAEnd", "3") + entry("RSArticlesToCreate", "20") << s;

        s = empty;
        s.RSPrefix = QStringLiteral("x");
        QTest::newRow("robustness: missing closing tag yields empty and keeps the rest")
            << QStringLiteral("<%%FixedTitle%%>never closed\r\n") + entry("RSPrefix", "x") << s;

        s = empty;
        s.FixedTitle = QStringLiteral("First\r\nSecond");
        QTest::newRow("nominal: two-line fixed title") << entry("FixedTitle", "First\r\nSecond") << s;
    }

    void parse()
    {
        QFETCH(QString, file);
        QFETCH(ShufflerSettings, expected);
        QCOMPARE(ParseShufflerSettings(file), expected);
    }

    void controlsClampAndResolveRadioPairs_data()
    {
        QTest::addColumn<ShufflerSettings>("stored");
        QTest::addColumn<ShufflerSettings>("held");
        ShufflerSettings in, out;

        in = ShufflerSettings();
        in.RSArticlesToCreate = 200000;
        in.RSPPAIni = 0;
        in.RSPPAEnd = 5000;
        in.ASTPPIni = -4;
        in.ASPPAIni = 0;
        out = in;
        out.RSArticlesToCreate = 100000;
        out.RSPPAIni = 1;
        out.RSPPAEnd = 1000;
        out.ASTPPIni = 1;
        out.ASPPAIni = 1;
        QTest::newRow("clamped to the spin boxes") << in << out;

        in = ShufflerSettings();
        in.RSFixedTitle = in.RSRandomTitle = true;
        in.RSPrefixFileName = in.RSUseTitles = true;
        out = in;
        out.RSRandomTitle = false;
        out.RSUseTitles = false;
        QTest::newRow("both of a pair: the first applied wins") << in << out;

        in = ShufflerSettings();
        in.RSFixedTitle = in.RSRandomTitle = false;
        in.RSPrefixFileName = in.RSUseTitles = false;
        QTest::newRow("neither of a pair stays neither") << in << in;
    }

    void controlsClampAndResolveRadioPairs()
    {
        QFETCH(ShufflerSettings, stored);
        QFETCH(ShufflerSettings, held);
        QCOMPARE(AsControlsHoldIt(stored), held);
    }

    void fileLiesBesideAWritableProgram()
    {
        QTemporaryDir program;
        QTemporaryDir config;
        QCOMPARE(ShufflerSettingsPath(program.path(), config.path()),
                 QDir(program.path()).filePath(QStringLiteral("sufflesett.dat")));
        // A program folder that does not exist cannot take the file.
        const QString gone = program.filePath(QStringLiteral("absent"));
        QCOMPARE(ShufflerSettingsPath(gone, config.path()),
                 QDir(config.path()).filePath(QStringLiteral("sufflesett.dat")));
    }

    void readOnlyProgramFolderUsesTheUserConfiguration()
    {
        QTemporaryDir program;
        QTemporaryDir config;
        const ReadOnlyFolder readOnly(program.path());
        if (!readOnly.isReadOnly())
            QSKIP("this machine lets a test make no folder read-only");
        QCOMPARE(ShufflerSettingsPath(program.path(), config.path()),
                 QDir(config.path()).filePath(QStringLiteral("sufflesett.dat")));
    }

    // The starting values come from the file the settings are written to once it exists,
    // before that from a file shipped in the program's folder.
    void startingValuesFile_data()
    {
        QTest::addColumn<bool>("shipped");
        QTest::addColumn<bool>("usersFile");
        QTest::addColumn<QString>("read");
        QTest::newRow("shipped file, no user's file") << true << false << "program";
        QTest::newRow("shipped file and user's file") << true << true << "config";
        QTest::newRow("nothing shipped, no user's file") << false << false << "config";
    }
    void startingValuesFile()
    {
        QFETCH(bool, shipped);
        QFETCH(bool, usersFile);
        QFETCH(QString, read);
        QTemporaryDir program;
        QTemporaryDir config;
        const QString name = QStringLiteral("sufflesett.dat");
        for (const auto& [wanted, folder] : {std::pair{shipped, program.path()}, std::pair{usersFile, config.path()}}) {
            QFile file(QDir(folder).filePath(name));
            QVERIFY(!wanted || file.open(QIODevice::WriteOnly));
        }
        const QString written = QDir(config.path()).filePath(name);
        QCOMPARE(ShufflerSettingsToRead(written, program.path()),
                 QDir(read == "program" ? program.path() : config.path()).filePath(name));
        // A writable program folder holds the file that is written: it is read.
        const QString beside = QDir(program.path()).filePath(name);
        QCOMPARE(ShufflerSettingsToRead(beside, program.path()), beside);
    }
};

QTEST_GUILESS_MAIN(TestShufflerSettings)
#include "tst_shufflersettings.moc"
