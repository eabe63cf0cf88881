// The phrase database beside the program, as the window finds it at start: a database that
// fails its check leaves the phrase list empty and is named once with the reason, a missing
// one stays silent, a sound one is used. This test runs from a folder of its own, so the
// database it puts beside itself is seen by no other test.
#include "FMain.h"
#include "FileDialogService.h"
#include "MessageService.h"
#include "RandomSource.h"
#include "tst_fake_clipboard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

namespace {

class RecordedMessages final : public MessageService {
public:
    void information(QWidget*, const QString& text) override { infos << text; }
    bool confirm(QWidget*, const QString&) override { return false; }
    void error(QWidget*, const QString& message) override { errors << message; }
    QStringList infos, errors;
};

class NoDialogs final : public FileDialogService {
public:
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return {}; }
};

QByteArray shippedDatabase()
{
    QFile file(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../data/longphrs.dat"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString databaseBesideProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("longphrs.dat"));
}

} // namespace

class TestDamagedDatabase : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(shippedDatabase().size() > 1000);
    }
    void cleanup() { QFile::remove(databaseBesideProgram()); }

    void startWithDatabase_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("named"); // the reason is shown once
        QTest::addColumn<bool>("used");  // Smart Tokens has phrases
        QTest::newRow("sound") << "none" << false << true;
        QTest::newRow("one byte flipped") << "flip" << true << false;
        QTest::newRow("cut short") << "cut" << true << false;
        QTest::newRow("missing") << "missing" << false << false;
    }
    void startWithDatabase()
    {
        QFETCH(QString, damage);
        QFETCH(bool, named);
        QFETCH(bool, used);
        QByteArray bytes = shippedDatabase();
        if (damage == QLatin1String("flip"))
            bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x20);
        else if (damage == QLatin1String("cut"))
            bytes.truncate(bytes.size() - 100);
        if (damage != QLatin1String("missing")) {
            QFile file(databaseBesideProgram());
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(bytes), bytes.size());
        }

        RandomSource random;
        RecordedMessages messages;
        NoDialogs dialogs;
        FakeClipboard clipboard;
        TfrmMain window(random, messages, dialogs, clipboard);
        window.FormCreate();

        QCOMPARE(window.phraseList().isEmpty(), !used);
        if (named) {
            QCOMPARE(messages.errors.size(), 1);
            QVERIFY2(messages.errors.first().startsWith(QStringLiteral("Cannot load phrase database \"%1\": ")
                                                            .arg(databaseBesideProgram())),
                     qPrintable(messages.errors.first()));
        } else {
            QCOMPARE(messages.errors, QStringList());
        }
        QCOMPARE(messages.infos, QStringList());
    }
};

QTEST_MAIN(TestDamagedDatabase)
#include "tst_damaged_database.moc"
