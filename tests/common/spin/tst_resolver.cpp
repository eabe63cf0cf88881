#include "CountingSeedSource.h"
#include "ReferenceResolver.h"
#include "SpinResolver.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>

class TestResolver : public QObject {
    Q_OBJECT

private slots:
    void randomBelowSteps()
    {
        RandomSource random(std::make_unique<SplitMix64SeedSource>(0));
        QCOMPARE(random.RandomBelow(100), 0u);
        QCOMPARE(random.RandomBelow(100), 3u);
        QCOMPARE(random.RandomBelow(100), 86u);
        random.setState(0);
        QCOMPARE(random.RandomBelow(2), 0u);
        QCOMPARE(random.state(), 1u);
        QCOMPARE(random.RandomBelow(0), 0u);
        random.setState(0xFFFFFFFFu);
        QVERIFY(random.RandomBelow(7) < 7u);
    }

    void splitMixSeedsAreTheLowBits()
    {
        SplitMix64SeedSource source(0);
        QCOMPARE(source.nextOutput(), 0xE220A8397B1DCDAFULL);
        SplitMix64SeedSource again(0);
        QCOMPARE(again.nextSeed(), 0x7B1DCDAFu);
    }

    // Every reseed yields 0, so every token takes its first alternative.
    void firstAlternatives_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("reseeds");
        QTest::newRow("nominal: two tokens") << "{a|b} {c|d}" << "a c" << 3;
        QTest::newRow("nominal: nested inner first") << "{{b|c}|a} d" << "b d" << 3;
        QTest::newRow("nominal: one alternative") << "{a}" << "a" << 2;
        QTest::newRow("nominal: blanks kept") << "{ a | b }" << " a " << 2;
        QTest::newRow("nominal: empty first alternative") << "x {|y} z" << "x  z" << 2;
        QTest::newRow("nominal: only a token, empty result") << "{|word}" << "" << 2;
        QTest::newRow("nominal: line break inside") << "{one\r\ntwo|three}" << "one\r\ntwo" << 2;
        QTest::newRow("robustness: no closing brace") << "a|b" << "a|b" << 1;
        QTest::newRow("robustness: unclosed token") << "{a|b" << "{a|b" << 1;
        QTest::newRow("robustness: doubled opening") << "{{a|b}" << "{a" << 2;
        QTest::newRow("robustness: doubled closing") << "{a|b}}" << "a}" << 2;
        QTest::newRow("robustness: stray closing first") << "} {a|b}" << "} {a|b}" << 1;
        QTest::newRow("robustness: stray closing later") << "{a|b} } {c|d}" << "a } {c|d}" << 2;
        QTest::newRow("robustness: empty token removed") << "a{}b{c|d}" << "abc" << 3;
        QTest::newRow("robustness: empty text") << "" << "" << 0;
    }
    void firstAlternatives()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(int, reseeds);
        CountingRandom counting(0, true);
        QCOMPARE(ResolveSpinText(text, *counting.random), expected);
        QCOMPARE(counting.seeds->reseeds, reseeds);
    }

    void outcomesCoverEveryAlternative_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("outcomes");
        QTest::newRow("flat") << "{a|b|c}" << QStringList{"a", "b", "c"};
        QTest::newRow("nested") << "{a|{b|c}} d" << QStringList{"a d", "b d", "c d"};
        QTest::newRow("empty alternative") << "{word|}" << QStringList{"word", ""};
    }
    void outcomesCoverEveryAlternative()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, outcomes);
        RandomSource random(std::make_unique<SplitMix64SeedSource>(42));
        QSet<QString> seen;
        for (int i = 0; i < 400; ++i) {
            const QString version = ResolveSpinText(text, random);
            QVERIFY2(outcomes.contains(version), qPrintable(version));
            seen.insert(version);
        }
        QCOMPARE(seen.size(), outcomes.size());
    }

    // The one-pass resolver against the plain loop: same text and same number of reseeds
    // from the same seeds, on generated nested and malformed articles.
    void matchesRepeatedScan()
    {
        QRandomGenerator gen(20261214);
        const QString pieces[] = {"{", "}", "|", "a", "bc", " ", "\r\n", "{x|y}", "{", "|", "word "};
        for (int round = 0; round < 3000; ++round) {
            QString text;
            const int length = int(gen.bounded(40));
            for (int i = 0; i < length; ++i)
                text += pieces[gen.bounded(int(std::size(pieces)))];
            CountingRandom fast(round);
            CountingRandom slow(round);
            const QString expected = ResolveByRepeatedScan(text, *slow.random);
            QCOMPARE(ResolveSpinText(text, *fast.random), expected);
            QCOMPARE(fast.seeds->reseeds, slow.seeds->reseeds);
            QCOMPARE(fast.random->state(), slow.random->state());
        }
    }

    void deepNestingNeedsNoRecursion()
    {
        const int depth = 1'000'000;
        QString text = QString(depth, u'{') + QStringLiteral("a|b") + QString(depth, u'}');
        CountingRandom counting(7);
        const QString version = ResolveSpinText(text, *counting.random);
        QVERIFY(version == u"a" || version == u"b");
        QCOMPARE(counting.seeds->reseeds, depth + 1);

        const QString unbalanced = QString(depth, u'{') + QStringLiteral("x");
        QCOMPARE(ResolveSpinText(unbalanced, *counting.random), unbalanced);
    }
};

QTEST_GUILESS_MAIN(TestResolver)
#include "tst_resolver.moc"
