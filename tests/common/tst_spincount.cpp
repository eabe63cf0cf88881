#include "SpinCount.h"

#include <QTest>

class TestSpinCount : public QObject {
    Q_OBJECT

private slots:
    void count_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("count");
        QTest::newRow("nominal: plain text") << "hello" << "1";
        QTest::newRow("nominal: one token") << "{a|b|c}" << "3";
        QTest::newRow("nominal: tokens multiply") << "{a|b} {c|d|e}" << "6";
        QTest::newRow("nominal: nested adds") << "{a|{b|c}}" << "3";
        QTest::newRow("nominal: nested multiply in one alternative") << "{{a|b}{c|d}|e}" << "5";
        QTest::newRow("nominal: empty alternatives count") << "{|x|}" << "3";
        QTest::newRow("robustness: bar outside tokens") << "a|b {c|d}" << "2";
        QTest::newRow("robustness: unclosed keeps inner tokens") << "{x|{a|b} {c|d|e}" << "6";
        QTest::newRow("robustness: stray closing ends") << "{a|b} } {c|d}" << "2";
        QTest::newRow("robustness: empty token") << "{}" << "1";
        QTest::newRow("large: twenty binary tokens") << QString("{a|b}").repeated(20) << "1048576";
        QTest::newRow("large: past 64 bits") << QString("{a|b}").repeated(70) << "1180591620717411303424";
    }
    void count()
    {
        QFETCH(QString, text);
        QFETCH(QString, count);
        QCOMPARE(CountSpinVersions(text), count);
    }
};

QTEST_GUILESS_MAIN(TestSpinCount)
#include "tst_spincount.moc"
