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
        QTest::newRow("robustness: unclosed braces around a token") << "{{{a|b}" << "2";
        QTest::newRow("robustness: unclosed outer, closed inner") << "{x|{a|b}|{c|d|e}" << "6";
        QTest::newRow("robustness: closed after unclosed") << "{a|b} {{c|d}" << "4";
        QTest::newRow("robustness: unclosed after a stray-free close") << "{a|{b|c}} {" << "3";
        const QString b63 = QString("{a|b}").repeated(63);
        const QString b64 = QString("{a|b}").repeated(64);
        QTest::newRow("large: 2^64 in one alternative") << "{" + b64 + "}" << "18446744073709551616";
        QTest::newRow("large: alternatives add past 64 bits") << "{" + b63 + "|" + b63 + "}" << "18446744073709551616";
        QTest::newRow("large: a bar past 64 bits") << "{" + b63 + "|" + b63 + "|x}" << "18446744073709551617";
        QTest::newRow("large: big alternative then small") << "{" + b64 + "|x|y}" << "18446744073709551618";
        QTest::newRow("large: big token inside a token")
            << "{{" + b64 + "|x}{a|b}|y}" << "36893488147419103235";
        QTest::newRow("large: unclosed around big tokens") << "{x|" + b64 << "18446744073709551616";
        QTest::newRow("deep: nested closed tokens") << QString("{a|").repeated(1000) + QString("}").repeated(1000)
                                                    << "1001";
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
