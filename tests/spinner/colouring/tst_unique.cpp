// The unique-content meter: which characters count, the "##0.##" figure and the CLI.
#include "UniqueContent.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestUnique : public QObject {
    Q_OBJECT
private slots:
    void percent_data();
    void percent();
    void format_data();
    void format();
    void cli();
};

void TestUnique::percent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::newRow("nominal: nothing counts") << " \r\n{}" << "Unique Content: 0%";
    QTest::newRow("nominal: all outside") << "abc" << "Unique Content: 0%";
    QTest::newRow("nominal: two of three inside") << "{ab}c" << "Unique Content: 66.67%";
    QTest::newRow("nominal: one of three inside") << "{a}bc" << "Unique Content: 33.33%";
    // Blanks and line breaks never count; tabs and "|" do.
    QTest::newRow("nominal: blanks and breaks") << "a b\r\n{c d}" << "Unique Content: 50%";
    QTest::newRow("nominal: tab and bar count") << "\t{a|b}" << "Unique Content: 75%";
    QTest::newRow("nominal: nested counts once") << "x{a|{b|c}}" << "Unique Content: 83.33%";
    QTest::newRow("unbalanced: after stray close is inside") << "a}b" << "Unique Content: 50%";
    QTest::newRow("unbalanced: open token") << "ab {cd" << "Unique Content: 50%";
    QTest::newRow("robustness: one in 800 outside") << "x{" + QString(799, u'a') + "}"
                                                    << "Unique Content: 99.88%";
}

void TestUnique::percent()
{
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QCOMPARE(UniqueContentCaptionFor(text), caption);
}

void TestUnique::format_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");
    QTest::newRow("nominal: whole") << 100.0f << "." << "100";
    QTest::newRow("nominal: zero") << 0.0f << "." << "0";
    QTest::newRow("nominal: one decimal") << 12.5f << "." << "12.5";
    QTest::newRow("nominal: locale separator") << 66.666664f << "," << "66,67";
    QTest::newRow("nominal: leading zero") << 0.25f << "." << "0.25";
    QTest::newRow("nominal: trailing zero dropped") << 7.1000004f << "." << "7.1";
    // Exact halves of a hundredth round away from zero (99.125 is exact in binary).
    QTest::newRow("robustness: half away from zero") << 99.125f << "." << "99.13";
    QTest::newRow("robustness: rounds up to whole") << 99.995f << "." << "100";
    QTest::newRow("robustness: tiny") << 0.004f << "." << "0";
}

void TestUnique::format()
{
    QFETCH(float, value);
    QFETCH(QString, separator);
    QFETCH(QString, text);
    QCOMPARE(FormatUniquePercent(value, separator.at(0)), text);
}

void TestUnique::cli()
{
    const QString cli = QCoreApplication::applicationDirPath() + "/../loomcraft-cli";
    QTemporaryDir dir;
    const QString path = dir.filePath("article.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{ab}\nc\n"); // LF only: read as an article file, the line breaks do not count
    file.close();

    QProcess process;
    process.start(cli, {"unique", path});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(process.readAllStandardOutput(), QByteArray("Unique Content: 66.67%\n"));

    process.start(cli, {"unique", dir.filePath("missing.txt")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 1);

    process.start(cli, {"unique"});
    process.write("plain");
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.readAllStandardOutput(), QByteArray("Unique Content: 0%\n"));
}

QTEST_GUILESS_MAIN(TestUnique)
#include "tst_unique.moc"
