#include "SpinCount.h"
#include "SpinVersionLengths.h"
#include "SpinVersionSequence.h"

#include <QTest>

#include <random>

class TestSpinVersionLengths : public QObject {
    Q_OBJECT

private slots:
    void lengths_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("shortest");
        QTest::addColumn<qsizetype>("longest");
        QTest::newRow("plain: empty") << "" << qsizetype(0) << qsizetype(0);
        QTest::newRow("plain: text") << "hello" << qsizetype(5) << qsizetype(5);
        QTest::newRow("token: shortest and longest alternative") << "{a|bcd|ef}" << qsizetype(1) << qsizetype(3);
        QTest::newRow("token: empty alternative") << "x {|yy} z" << qsizetype(4) << qsizetype(6);
        QTest::newRow("token: nested") << "{a|{bb|ccc}}" << qsizetype(1) << qsizetype(3);
        QTest::newRow("token: nested side by side") << "{{a|bb}{c|dd}|e}" << qsizetype(1) << qsizetype(4);
        QTest::newRow("token: choices add up") << "{a|bb} {c|dd}" << qsizetype(3) << qsizetype(5);
        QTest::newRow("empty: {}") << "a{}b" << qsizetype(2) << qsizetype(2);
        QTest::newRow("empty: {|}") << "a{|}b" << qsizetype(2) << qsizetype(2);
        QTest::newRow("malformed: unclosed is text") << "{x|{a|bb}" << qsizetype(4) << qsizetype(5);
        QTest::newRow("malformed: unclosed inside unclosed") << "{{x|{a|bb}" << qsizetype(5) << qsizetype(6);
        QTest::newRow("malformed: bar outside") << "a|{b|cc}" << qsizetype(3) << qsizetype(4);
        QTest::newRow("malformed: stray keeps the rest") << "{a|bb} } {c|dd}" << qsizetype(10) << qsizetype(11);
        QTest::newRow("malformed: stray first") << "}{a|bb}" << qsizetype(7) << qsizetype(7);
        QTest::newRow("lines: CR LF counts two") << "{a\r\nb|c}\r\n" << qsizetype(3) << qsizetype(6);
        QTest::newRow("characters: a surrogate pair is one")
            << QString::fromUtf8("{\xF0\x9F\x98\x80|ab}") << qsizetype(1) << qsizetype(2);
    }
    void lengths()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, shortest);
        QFETCH(qsizetype, longest);
        const SpinVersionLengths measured = MeasureSpinVersions(text);
        QCOMPARE(measured.shortest, shortest);
        QCOMPARE(measured.longest, longest);
    }

    // Measured without listing, the bounds must be those of the listed versions, also for
    // scrambled syntax.
    void agreesWithListing()
    {
        std::mt19937 gen(16);
        const QString pieces[] = {"{", "{", "}", "|", "|", "a", "bb", "ccc", "\r\n", ""};
        for (int round = 0; round < 400; ++round) {
            QString text;
            const int length = 1 + int(gen() % 14);
            for (int i = 0; i < length; ++i)
                text += pieces[gen() % std::size(pieces)];
            if (CountSpinVersions(text).toLongLong() > 5000)
                continue;
            SpinVersionSequence versions(text);
            qsizetype shortest = std::numeric_limits<qsizetype>::max(), longest = 0;
            QString version;
            while (versions.appendNext(version)) {
                shortest = std::min(shortest, version.size());
                longest = std::max(longest, version.size());
                version.clear();
            }
            const SpinVersionLengths measured = MeasureSpinVersions(text);
            QVERIFY2(measured.shortest == shortest && measured.longest == longest, qPrintable(text));
        }
    }

    void hugeCountMeasuresFromTokens()
    {
        const SpinVersionLengths measured = MeasureSpinVersions(QString("{a|bb|c} ").repeated(20000));
        QCOMPARE(measured.shortest, qsizetype(40000));
        QCOMPARE(measured.longest, qsizetype(60000));
    }
};

QTEST_GUILESS_MAIN(TestSpinVersionLengths)
#include "tst_spinversionlengths.moc"
