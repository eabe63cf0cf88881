#include "Resemblance.h"
#include "ShingleSet.h"
#include "SimilarityFigures.h"
#include "SimilarityGuard.h"
#include "SpooledShingleSets.h"
#include "SpinResolver.h"
#include "RandomSource.h"

#include <QTest>

namespace {

// Versions of a short article in which most words are spun, so most pairs share little
// and a few share much; drawn from a fixed seed.
QStringList Versions(qsizetype count, quint64 seed)
{
    const QString article = QStringLiteral(
        "{The|A|One} {gardener|writer|farmer} {planted|sowed|set} {red|blue|white} "
        "{roses|tulips|beans} {in|near|by} the {old|new|small} {yard|field|plot} "
        "{every|each|one} {spring|autumn|morning} and {they|it|all} {grew|rose|spread} "
        "{tall|fast|well} {under|in|beside} the {warm|bright|pale} {sun|light|sky}.");
    RandomSource random(std::make_unique<SplitMix64SeedSource>(seed));
    random.Reseed();
    QStringList versions;
    for (qsizetype i = 0; i < count; ++i)
        versions.append(ResolveSpinText(article, random));
    return versions;
}

// The most alike pair and its value by comparing every pair.
std::pair<std::pair<qsizetype, qsizetype>, Resemblance> ExactBest(const std::vector<ShingleSet>& sets)
{
    std::pair<qsizetype, qsizetype> pair{-1, -1};
    Resemblance best;
    for (qsizetype i = 0; i < qsizetype(sets.size()); ++i)
        for (qsizetype j = i + 1; j < qsizetype(sets.size()); ++j)
            if (const Resemblance r = Resemblance::of(sets[i], sets[j]); pair.first < 0 || r.exceeds(best))
                pair = {i, j}, best = r;
    return {pair, best};
}

} // namespace

class TestSimilarity : public QObject {
    Q_OBJECT

private slots:
    void measure_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<qsizetype>("shared");
        QTest::addColumn<qsizetype>("total");
        QTest::addColumn<QString>("percent");
        QTest::newRow("same text") << "the quick brown fox jumps" << "the quick brown fox jumps"
                                   << qsizetype(2) << qsizetype(2) << "100%";
        QTest::newRow("punctuation and blanks split words")
            << "one,two;  three-four\r\nfive" << "one two three four five" << qsizetype(2)
            << qsizetype(2) << "100%";
        QTest::newRow("apostrophe splits a word") << "don't stop me now" << "don t stop me now"
                                                  << qsizetype(2) << qsizetype(2) << "100%";
        QTest::newRow("digits belong to words") << "abc123 def" << "abc 123 def" << qsizetype(0)
                                                << qsizetype(2) << "0%";
        QTest::newRow("case ignored") << "The QUICK Brown fox" << "the quick brown FOX"
                                      << qsizetype(1) << qsizetype(1) << "100%";
        QTest::newRow("case ignored beyond ASCII") << "ÉCOLE Über straße" << "école über STRASSE"
                                                   << qsizetype(0) << qsizetype(2) << "0%";
        QTest::newRow("accented letters are letters") << "café crème brûlée" << "café, crème; brûlée"
                                                      << qsizetype(1) << qsizetype(1) << "100%";
        QTest::newRow("short texts differing in a word") << "red apple" << "red pear" << qsizetype(0)
                                                         << qsizetype(2) << "0%";
        QTest::newRow("short text is one shingle") << "a b c" << "a b c d" << qsizetype(0)
                                                   << qsizetype(2) << "0%";
        QTest::newRow("one of three shingles shared") << "a b c d e" << "a b c d f" << qsizetype(1)
                                                      << qsizetype(3) << "33.33%";
        QTest::newRow("two of three shingles shared") << "x a b c d e" << "a b c d e y"
                                                      << qsizetype(2) << qsizetype(4) << "50%";
        QTest::newRow("word order matters") << "a b c d e f" << "f e d c b a" << qsizetype(0)
                                            << qsizetype(6) << "0%";
        QTest::newRow("repeated shingles count once") << "a b c d a b c d" << "a b c d"
                                                      << qsizetype(1) << qsizetype(4) << "25%";
        QTest::newRow("both without words") << "" << " ... !!! " << qsizetype(0) << qsizetype(0)
                                            << "100%";
        QTest::newRow("one without words") << "--" << "word" << qsizetype(0) << qsizetype(1) << "0%";
    }
    void measure()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(qsizetype, shared);
        QFETCH(qsizetype, total);
        QFETCH(QString, percent);
        for (const auto& [x, y] : {std::pair(a, b), std::pair(b, a)}) {
            const Resemblance r = Resemblance::of(ShingleSet(x), ShingleSet(y));
            QCOMPARE(r.shared, shared);
            QCOMPARE(r.total, total);
            QCOMPARE(r.text(), percent);
        }
    }

    void percentText_data()
    {
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 100.0 << "100%";
        QTest::newRow("zero") << 0.0 << "0%";
        QTest::newRow("one decimal") << 42.1 << "42.1%";
        QTest::newRow("two decimals rounded") << 200.0 / 3 << "66.67%";
        QTest::newRow("trailing zero dropped") << 12.50 << "12.5%";
        QTest::newRow("just below 100 stays below") << 99.999 << "99.99%";
        QTest::newRow("just above 0 stays above") << 0.001 << "0.01%";
        QTest::newRow("rounds up into a whole") << 7.996 << "8%";
    }
    void percentText()
    {
        QFETCH(double, percent);
        QFETCH(QString, text);
        QCOMPARE(FormatPercent(percent), text);
    }

    void limit_data()
    {
        QTest::addColumn<qsizetype>("shared");
        QTest::addColumn<qsizetype>("total");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("above");
        QTest::newRow("exactly at the limit") << qsizetype(3) << qsizetype(5) << 60 << false;
        QTest::newRow("just above") << qsizetype(61) << qsizetype(100) << 60 << true;
        QTest::newRow("just below") << qsizetype(59) << qsizetype(100) << 60 << false;
        QTest::newRow("alike throughout at 100") << qsizetype(4) << qsizetype(4) << 100 << false;
        QTest::newRow("alike throughout at 99") << qsizetype(4) << qsizetype(4) << 99 << true;
        QTest::newRow("no words at 99") << qsizetype(0) << qsizetype(0) << 99 << true;
        QTest::newRow("nothing shared at 1") << qsizetype(0) << qsizetype(7) << 1 << false;
    }
    void limit()
    {
        QFETCH(qsizetype, shared);
        QFETCH(qsizetype, total);
        QFETCH(int, limit);
        QFETCH(bool, above);
        QCOMPARE((Resemblance{shared, total}.isAbove(limit)), above);
    }

    void mostAlike_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("mostAlike");
        QTest::addColumn<QString>("average");
        QTest::newRow("two texts") << QStringList{"a b c d e", "a b c d f"}
                                   << "Most alike: 1 and 2, 33.33%" << "Average: 33.33%";
        QTest::newRow("the alike pair is last")
            << QStringList{"p q r s t", "a b c d e", "v w x y z", "a b c d e f"}
            << "Most alike: 2 and 4, 66.67%" << "Average: 11.11%";
        QTest::newRow("a tie goes to the first pair")
            << QStringList{"k l m n", "a b c d e", "k l m n", "a b c d e"}
            << "Most alike: 1 and 3, 100%" << "Average: 33.33%";
        QTest::newRow("texts without words are alike")
            << QStringList{"one two", "", "three four", "..."} << "Most alike: 2 and 4, 100%"
            << "Average: 16.67%";
    }
    void mostAlike()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, mostAlike);
        QFETCH(QString, average);
        const SimilarityFigures figures = SimilarityFigures::of(texts);
        QCOMPARE(figures.mostAlikeLine(QString::number(figures.first + 1),
                                       QString::number(figures.second + 1)),
                 mostAlike);
        QCOMPARE(figures.averageLine(), average);
    }

    void guardRefusesAboveItsLimit_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("kept");
        // The two texts share 2 of 4 shingles: 50%.
        QTest::newRow("below") << 49 << false;
        QTest::newRow("at") << 50 << true;
        QTest::newRow("no limit") << 100 << true;
    }
    void guardRefusesAboveItsLimit()
    {
        QFETCH(int, limit);
        QFETCH(bool, kept);
        SimilarityGuard guard(limit);
        QVERIFY(guard.tryKeep(u"x a b c d e"));
        QCOMPARE(guard.tryKeep(u"a b c d e y"), kept);
        QVERIFY(guard.tryKeep(u"something else entirely here"));
    }

    // Past the exact limit the guard compares only pairs that share a band; on this set it
    // must make the same decisions as comparing every pair, and what it keeps must hold the
    // limit pairwise.
    void guardPastExactLimitMatchesExactDecisions()
    {
        const int limit = 40;
        const QStringList versions = Versions(3500, 7);
        SimilarityGuard guard(limit);
        std::vector<ShingleSet> kept;
        int refusedLate = 0;
        for (const QString& version : versions) {
            const ShingleSet set(version);
            bool admits = true;
            for (const ShingleSet& k : kept)
                if (Resemblance::of(set, k).isAbove(limit)) {
                    admits = false;
                    break;
                }
            QCOMPARE(guard.tryKeep(version), admits);
            if (admits)
                kept.push_back(set);
            else if (qsizetype(kept.size()) > SimilarityGuard::kExactLimit)
                ++refusedLate;
        }
        QVERIFY2(qsizetype(kept.size()) > SimilarityGuard::kExactLimit + 200,
                 qPrintable(QString::number(kept.size())));
        QVERIFY2(refusedLate > 20, qPrintable(QString::number(refusedLate)));
        QVERIFY(!ExactBest(kept).second.isAbove(limit));
    }

    // Past the exact limit the most alike pair is searched through bands; it must be the
    // one comparing every pair finds, with its exact figure, and the sampled average close.
    void bandedSearchMatchesExactSearch()
    {
        const QStringList versions = Versions(2600, 11);
        std::vector<ShingleSet> sets;
        double sum = 0;
        for (const QString& v : versions)
            sets.emplace_back(v);
        const auto [pair, best] = ExactBest(sets);
        for (qsizetype i = 0; i < qsizetype(sets.size()); ++i)
            for (qsizetype j = i + 1; j < qsizetype(sets.size()); ++j)
                sum += Resemblance::of(sets[i], sets[j]).percent();
        const double average = sum / (2600.0 * 2599.0 / 2);

        const SimilarityFigures figures = SimilarityFigures::of(sets);
        QCOMPARE(figures.mostAlike.shared, best.shared);
        QCOMPARE(figures.mostAlike.total, best.total);
        const Resemblance named = Resemblance::of(sets[figures.first], sets[figures.second]);
        QCOMPARE(named.shared, best.shared);
        QCOMPARE(named.total, best.total);
        QVERIFY(figures.first < figures.second);
        QVERIFY(figures.averageEstimated);
        QVERIFY2(qAbs(figures.averagePercent - average) < 0.5,
                 qPrintable(QStringLiteral("%1 vs %2").arg(figures.averagePercent).arg(average)));
        QVERIFY(figures.averageLine().startsWith(QStringLiteral("Average: about ")));
    }

    // Sets kept in a temporary file give the very figures of the sets in memory, also when
    // the comparison may hold next to none of them and reads each back as it needs it.
    void spooledSetsGiveTheSameFigures_data()
    {
        QTest::addColumn<qsizetype>("texts");
        QTest::addColumn<qint64>("budget");
        QTest::newRow("every pair, all held") << qsizetype(300) << qint64(64 << 20);
        QTest::newRow("every pair, a few held") << qsizetype(300) << qint64(4096);
        QTest::newRow("every pair, none held") << qsizetype(120) << qint64(0);
        QTest::newRow("banded, all held") << qsizetype(2300) << qint64(64 << 20);
        QTest::newRow("banded, a few held") << qsizetype(2300) << qint64(20000);
    }
    void spooledSetsGiveTheSameFigures()
    {
        QFETCH(qsizetype, texts);
        QFETCH(qint64, budget);
        // Every text shares its opening words, so some shingles are everywhere.
        QStringList versions = Versions(texts, 5);
        for (QString& v : versions)
            v.prepend(QStringLiteral("Shared opening words stand in every text here. "));
        SpooledShingleSets spooled;
        for (const QString& v : versions)
            QVERIFY(spooled.add(v));
        const SimilarityFigures expected = SimilarityFigures::of(versions);
        const SimilarityFigures got = SimilarityFigures::of(spooled, budget);
        QCOMPARE(got.first, expected.first);
        QCOMPARE(got.second, expected.second);
        QCOMPARE(got.mostAlike.shared, expected.mostAlike.shared);
        QCOMPARE(got.mostAlike.total, expected.mostAlike.total);
        QCOMPARE(got.averagePercent, expected.averagePercent);
        QCOMPARE(got.averageEstimated, expected.averageEstimated);
        QCOMPARE(SimilarityFigures::numberedLines(spooled, budget), SimilarityFigures::numberedLines(versions));
    }
};

QTEST_GUILESS_MAIN(TestSimilarity)
#include "tst_similarity.moc"
