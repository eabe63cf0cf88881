#include "CountingSeedSource.h"
#include "SpinCount.h"
#include "SpinResolver.h"
#include "SpinVersionSequence.h"

#include <QSet>
#include <QTest>

#include <random>

namespace {

QStringList allVersions(const QString& text)
{
    SpinVersionSequence versions(text);
    QStringList list;
    QString version;
    while (versions.appendNext(version)) {
        list << version;
        version.clear();
    }
    return list;
}

} // namespace

class TestSpinVersionSequence : public QObject {
    Q_OBJECT

private slots:
    void order_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("versions");
        QTest::newRow("order: leftmost token slowest")
            << "A{B|C}D{E|F}G" << QStringList{"ABDEG", "ABDFG", "ACDEG", "ACDFG"};
        QTest::newRow("order: nested token inside its alternative")
            << "A{B|C|D}E{F|G{H|I}J}K"
            << QStringList{"ABEFK", "ABEGHJK", "ABEGIJK", "ACEFK", "ACEGHJK",
                           "ACEGIJK", "ADEFK", "ADEGHJK", "ADEGIJK"};
        QTest::newRow("order: nested token before a later token")
            << "{a{b|c}d|e}{f|g}" << QStringList{"abdf", "abdg", "acdf", "acdg", "ef", "eg"};
        QTest::newRow("order: two nested tokens in one alternative")
            << "{{a|b}{c|d}|e}" << QStringList{"ac", "ad", "bc", "bd", "e"};
        QTest::newRow("plain: text") << "hello" << QStringList{"hello"};
        QTest::newRow("plain: empty text") << "" << QStringList{""};
        QTest::newRow("empty: {}") << "x{}y" << QStringList{"xy"};
        QTest::newRow("empty: {|}") << "x{|}y" << QStringList{"xy", "xy"};
        QTest::newRow("empty: alternative") << "x{|y}z" << QStringList{"xz", "xyz"};
        QTest::newRow("same texts are separate versions") << "{a|a}" << QStringList{"a", "a"};
        QTest::newRow("malformed: unclosed keeps inner tokens")
            << "{x|{a|b}" << QStringList{"{x|a", "{x|b"};
        QTest::newRow("malformed: unclosed inside unclosed")
            << "{{x|{a|b}" << QStringList{"{{x|a", "{{x|b"};
        QTest::newRow("malformed: bars outside tokens")
            << "a|{b|c}|d" << QStringList{"a|b|d", "a|c|d"};
        QTest::newRow("malformed: stray keeps the rest")
            << "{a|b} } {c|d}" << QStringList{"a } {c|d}", "b } {c|d}"};
        QTest::newRow("malformed: stray first") << "}{a|b}" << QStringList{"}{a|b}"};
        QTest::newRow("lines: alternative across a line break")
            << "{one\r\ntwo|three}\r\n" << QStringList{"one\r\ntwo\r\n", "three\r\n"};
    }
    void order()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, versions);
        QCOMPARE(allVersions(text), versions);
        QCOMPARE(QString::number(versions.size()), CountSpinVersions(text));
    }

    void appendsAfterWhatIsThere()
    {
        SpinVersionSequence versions("{a|b}");
        QString out = "x";
        QVERIFY(!versions.atEnd());
        QVERIFY(versions.appendNext(out));
        QVERIFY(versions.appendNext(out));
        QVERIFY(versions.atEnd());
        QVERIFY(!versions.appendNext(out));
        QCOMPARE(out, QStringLiteral("xab"));
    }

    // On scrambled syntax the list has exactly the count's length, and whatever the
    // resolver draws is on it.
    void listsWhatTheResolverDraws()
    {
        std::mt19937 gen(61);
        const QString pieces[] = {"{", "{", "}", "|", "|", "a", "b", "c", "\r\n"};
        for (int round = 0; round < 150; ++round) {
            QString text;
            const int length = 1 + int(gen() % 12);
            for (int i = 0; i < length; ++i)
                text += pieces[gen() % std::size(pieces)];
            const QStringList versions = allVersions(text);
            QCOMPARE(QString::number(versions.size()), CountSpinVersions(text));
            const QSet<QString> listed(versions.begin(), versions.end());
            CountingRandom random{std::uint64_t(round)};
            for (int draw = 0; draw < 40; ++draw) {
                const QString resolved = ResolveSpinText(text, *random.random);
                QVERIFY2(listed.contains(resolved), qPrintable(text + " -> " + resolved));
            }
        }
    }

    // Many versions are taken one after another with nothing kept per version.
    void longRun()
    {
        SpinVersionSequence versions(QString("{a|b}").repeated(16));
        QString version;
        int n = 0;
        QString last;
        while (versions.appendNext(version)) {
            ++n;
            last.swap(version);
            version.clear();
        }
        QCOMPARE(n, 65536);
        QCOMPARE(last, QString(16, u'b'));
    }
};

QTEST_GUILESS_MAIN(TestSpinVersionSequence)
#include "tst_spinversionsequence.moc"
