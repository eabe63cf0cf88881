// The colour store with blocks turned some depths on or back, against the depth of every
// character kept flat: random turns of whole blocks, edits through and beside turned blocks
// (coloured pastes, deletions across block boundaries), reads of stretches, single
// characters and in place, copies taken on the way, lists shared with a turned store, and
// the stretch where two stores differ.
#include "ColourDiff.h"
#include "ColourStore.h"
#include "SharedColourRuns.h"
#include "TokenHighlighter.h"
#include "TokenPalette.h"

#include <QTest>

#include <random>

namespace {

class TurnedStore {
public:
    explicit TurnedStore(quint32 seed) : m_gen(seed)
    {
        const QStringList palette = MakeTokenPalette();
        for (qsizetype d = 1; d <= palette.size(); ++d)
            depthColours.push_back(TokenDepthColour(palette, d));
    }

    std::vector<quint32> depthColours;
    std::vector<qsizetype> depths; // of every character
    ColourStore store;

    qsizetype below(qsizetype n) { return n <= 0 ? 0 : qsizetype(m_gen() % quint64(n)); }

    quint32 colourOf(qsizetype depth) const
    {
        return depth <= 0 ? 0 : depthColours[size_t((depth - 1) % qsizetype(depthColours.size()))];
    }

    ColourRuns runs() const { return runsOf(0, qsizetype(depths.size())); }
    ColourRuns runsOf(qsizetype from, qsizetype to) const
    {
        ColourRuns made;
        for (qsizetype i = from; i < to; ++i) {
            const quint32 colour = colourOf(depths[size_t(i)]);
            if (colour == 0)
                continue;
            if (!made.empty() && made.back().colour == colour && made.back().start + made.back().length == i)
                ++made.back().length;
            else
                made.push_back({i, 1, colour});
        }
        return made;
    }

    // Stretches of one depth each, deep ones among them.
    std::vector<qsizetype> randomDepths(qsizetype length)
    {
        std::vector<qsizetype> made;
        while (qsizetype(made.size()) < length) {
            const qsizetype depth = below(5) == 0 ? 0 : below(20) == 0 ? 7 + below(5) : 1 + below(3);
            made.insert(made.end(), size_t(std::min<qsizetype>(1 + below(12), length - qsizetype(made.size()))),
                        depth);
        }
        return made;
    }

    void start(qsizetype length)
    {
        depths = randomDepths(length);
        store = ColourStore(runs());
    }

    // Whole blocks turned by steps, where the store can.
    bool turn()
    {
        const qsizetype n = qsizetype(depths.size());
        const qsizetype from = below(n);
        const qsizetype to = from + below(n - from + 1);
        const qint32 steps = below(2) == 0 ? 1 : -1;
        const auto [turnFrom, turnTo] = store.wholeBlocksIn(from, to, steps);
        if (turnFrom >= turnTo || !store.canShiftDepths(turnFrom, turnTo, steps, depthColours))
            return false;
        if (!store.shiftDepths(turnFrom, turnTo, steps, depthColours))
            return false;
        for (qsizetype i = turnFrom; i < turnTo; ++i)
            depths[size_t(i)] += steps;
        return true;
    }

    void edit()
    {
        const qsizetype n = qsizetype(depths.size());
        const qsizetype at = below(n + 1);
        const qsizetype removed = std::min<qsizetype>(n - at, below(5) == 0 ? below(3000) : below(6));
        const std::vector<qsizetype> inserted = randomDepths(below(3) == 0 ? 0 : below(40));
        depths.erase(depths.begin() + at, depths.begin() + at + removed);
        depths.insert(depths.begin() + at, inserted.begin(), inserted.end());
        store.splice(at, removed, runsOf(at, at + qsizetype(inserted.size())), qsizetype(inserted.size()));
    }

private:
    std::mt19937_64 m_gen;
};

struct Kept {
    ColourStore store;
    ColourRuns runs;
    qsizetype size;
};

} // namespace

class TestColourStoreTurns : public QObject {
    Q_OBJECT
private slots:
    void followsTheDepths_data();
    void followsTheDepths();
    void blocksTurnedByOnePaletteRefuseAnother();
};

// Turned blocks are read through the depth colours they were turned by: once any block of
// hundreds is turned, another palette may turn none.
void TestColourStoreTurns::blocksTurnedByOnePaletteRefuseAnother()
{
    const std::vector<quint32> one{0x000001, 0x000002, 0x000003};
    const std::vector<quint32> other{0x000004, 0x000005, 0x000006};
    ColourRuns runs;
    for (qsizetype at = 0; at < 400000; at += 2)
        runs.push_back({at, 1, one[size_t(at / 2 % 2)]});
    ColourStore store(runs);
    const auto [from, to] = store.wholeBlocksIn(0, 400000, 1);
    QVERIFY(from < to);
    QVERIFY(store.shiftDepths(from, to, 1, one));
    QCOMPARE(store.colourAt(to - 1), one[2]);
    const auto [again, againTo] = store.wholeBlocksIn(0, 400000, 1);
    QVERIFY(!store.canShiftDepths(again, againTo, 1, other));
    QVERIFY(store.canShiftDepths(again, againTo, 1, one));
}

void TestColourStoreTurns::followsTheDepths_data()
{
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("a few blocks") << qsizetype(30000) << 1u;
    QTest::newRow("many blocks") << qsizetype(120000) << 2u;
    QTest::newRow("one block") << qsizetype(2000) << 3u;
    QTest::newRow("blocks in several chunks") << qsizetype(600000) << 4u;
}

void TestColourStoreTurns::followsTheDepths()
{
    QFETCH(qsizetype, length);
    QFETCH(quint32, seed);
    TurnedStore t(seed);
    t.start(length);
    std::vector<Kept> kept;
    int turns = 0;
    for (int step = 0; step < 400; ++step) {
        const qsizetype kind = t.below(10);
        if (kind < 5)
            turns += t.turn() ? 1 : 0;
        else if (kind < 9)
            t.edit();
        else
            kept.push_back({t.store, t.runs(), qsizetype(t.depths.size())});
        const ColourRuns expected = t.runs();
        QCOMPARE(t.store.runs(), expected);
        const qsizetype n = qsizetype(t.depths.size());
        const qsizetype from = t.below(n);
        const qsizetype to = from + t.below(std::min<qsizetype>(n - from, 5000) + 1);
        QCOMPARE(t.store.runsIn(from, to), t.runsOf(from, to));
        QCOMPARE(t.store.colourAt(from), n > 0 ? t.colourOf(t.depths[size_t(from)]) : 0u);
        // Read in place, piece by piece: every character in its colour, joined or not.
        qsizetype at = from;
        for (ColourStore::Reader r(t.store, from); !r.atEnd() && r.start() < to; r.next()) {
            QVERIFY(r.start() < r.end());
            QVERIFY(r.end() > from);
            for (qsizetype i = std::max(at, r.start()); i < std::min(to, r.end()); ++i)
                QCOMPARE(r.colour(), t.colourOf(t.depths[size_t(i)]));
            for (; at < std::max(from, r.start()) && at < to; ++at)
                QCOMPARE(t.colourOf(t.depths[size_t(at)]), 0u); // between pieces: black
            at = std::max(at, r.end());
        }
        for (; at < to; ++at)
            QCOMPARE(t.colourOf(t.depths[size_t(at)]), 0u);
    }
    QVERIFY(length < 10000 || turns > 20);
    for (const Kept& copy : kept) {
        // A copy keeps its colours; outside the stretch where it differs from the store,
        // both colour alike.
        QCOMPARE(copy.store.runs(), copy.runs);
        const qsizetype n = qsizetype(t.depths.size());
        const auto [from, to] = t.store.differingStretch(copy.store, n, copy.size);
        QVERIFY(from <= to);
        QCOMPARE(t.store.runsIn(0, from), ColourRunsIn(copy.runs, 0, from));
        ColourRuns after = ColourRunsIn(copy.runs, copy.size - (n - to), copy.size);
        for (ColourRun& run : after)
            run.start += n - copy.size;
        QCOMPARE(t.store.runsIn(to, n), after);
        // A list given to colours that hold a turned store shares what it can and reads back.
        SharedColourRuns shared;
        shared.assign(t.store);
        shared.assign(copy.runs);
        QCOMPARE(shared.toRuns(), copy.runs);
    }
}

QTEST_GUILESS_MAIN(TestColourStoreTurns)
#include "tst_colour_store_turns.moc"
