// The editor's colour store in blocks against a flat list of runs: random edits (typing,
// deletions across blocks, pastes of coloured text, recolourings), reads of stretches and
// single characters, and copies taken on the way, which later edits must leave alone.
#include "ColourDiff.h"
#include "ColourStore.h"
#include "TokenHighlighter.h"

#include <QTest>

#include <random>

namespace {

struct Copy {
    ColourStore store;
    ColourRuns runs;
};

class RandomEdits {
public:
    explicit RandomEdits(quint32 seed) : m_gen(seed) {}

    qsizetype below(qsizetype n) { return n <= 0 ? 0 : qsizetype(m_gen() % quint64(n)); }

    // Runs inside [position, position + length), some touching, some apart.
    ColourRuns colouredStretch(qsizetype position, qsizetype length)
    {
        ColourRuns runs;
        for (qsizetype at = position; at < position + length;) {
            const qsizetype run = std::min<qsizetype>(1 + below(4), position + length - at);
            const quint32 colour = quint32(below(3));
            if (colour != 0)
                runs.push_back({at, run, colour});
            at += run;
        }
        return NormalisedColourRuns(runs);
    }

private:
    std::mt19937_64 m_gen;
};

} // namespace

class TestColourStore : public QObject {
    Q_OBJECT
private slots:
    void followsFlatRuns_data();
    void followsFlatRuns();
    void copiesShareBlocks();
    void colouringBackSharesTheBlocksItHad();
    void runsBeyondFourGigacharacters();
    void measuresDifferencesAsTheyWouldBeMade();
};

void TestColourStore::followsFlatRuns_data()
{
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<qsizetype>("runEvery");
    QTest::addColumn<int>("largestEdit");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("empty, growing") << qsizetype(0) << qsizetype(3) << 40 << 1u;
    QTest::newRow("dense runs, many blocks, small edits") << qsizetype(12000) << qsizetype(3) << 8 << 2u;
    QTest::newRow("dense runs, edits across blocks") << qsizetype(12000) << qsizetype(3) << 5000 << 3u;
    QTest::newRow("sparse runs, edits in the gaps") << qsizetype(200000) << qsizetype(60) << 30 << 4u;
    // Hundreds of blocks, kept in several chunks: edits move the chunks after them.
    QTest::newRow("dense runs, many chunks, small edits") << qsizetype(300000) << qsizetype(2) << 8 << 6u;
    QTest::newRow("dense runs, many chunks, edits across chunks") << qsizetype(300000) << qsizetype(2) << 100000 << 7u;
}

void TestColourStore::followsFlatRuns()
{
    QFETCH(qsizetype, length);
    QFETCH(qsizetype, runEvery);
    QFETCH(int, largestEdit);
    QFETCH(quint32, seed);
    RandomEdits random(seed);
    ColourRuns flat;
    for (qsizetype at = 0; at + 2 <= length; at += runEvery)
        flat.push_back({at, std::min<qsizetype>(2, runEvery), quint32(1 + (at / runEvery) % 2)});
    flat = NormalisedColourRuns(flat);
    ColourStore store(flat);
    std::vector<Copy> copies;

    for (int step = 0; step < 600; ++step) {
        const qsizetype at = random.below(length + 1);
        const qsizetype removed = std::min(length - at, random.below(largestEdit + 1));
        const qsizetype added = random.below(3) == 0 ? 0 : random.below(largestEdit + 1);
        // Text typed or pasted in colours, or a stretch recoloured in place.
        const bool recolour = random.below(5) == 0;
        const qsizetype replaced = recolour ? removed : added;
        const ColourRuns inserted = random.below(4) == 0 ? ColourRuns() : random.colouredStretch(at, replaced);
        SpliceColourRuns(flat, at, removed, inserted, replaced);
        store.splice(at, removed, inserted, replaced);
        length += replaced - removed;

        QCOMPARE(store.runs(), flat);
        const qsizetype from = random.below(length + 1);
        const qsizetype to = from + random.below(length - from + 1);
        QCOMPARE(store.runsIn(from, to), NormalisedColourRuns(ColourRunsIn(flat, from, to)));
        // Read in place from a position on, joined where blocks cut a run: the same runs.
        ColourRuns read;
        for (ColourStore::Reader reader(store, from); !reader.atEnd(); reader.next())
            read.push_back({std::max(from, reader.start()), reader.end() - std::max(from, reader.start()),
                            reader.colour()});
        QCOMPARE(NormalisedColourRuns(read), store.runsIn(from, length + 1));
        for (int k = 0; k < 8; ++k) {
            const qsizetype position = random.below(length + 2) - 1;
            QCOMPARE(store.colourAt(position), ColourAt(flat, position));
        }
        if (step % 50 == 0)
            copies.push_back({store, flat});
    }
    for (const Copy& copy : copies)
        QCOMPARE(copy.store.runs(), copy.runs);
}

void TestColourStore::copiesShareBlocks()
{
    // A copy edited at one place holds one new block; the same runs given as a list over
    // a copy share all blocks but the ones that changed. (The runs differ, or the store
    // would hold one block for all of them.)
    RandomEdits random(5);
    ColourRuns flat;
    for (qsizetype at = 0; at < 300000; at += 10)
        flat.push_back({at, 1 + random.below(7), 0x1d8b07});
    const ColourStore original(flat);
    std::unordered_set<const void*> counted;
    const qsizetype alone = original.memoryBytes(counted);

    ColourStore edited = original;
    edited.splice(150001, 0, {{150001, 3, 0x123456}}, 3);
    const qsizetype editedMore = edited.memoryBytes(counted);
    QVERIFY2(editedMore < alone / 10, qPrintable(QString::number(editedMore) + " of " + QString::number(alone)));

    SpliceColourRuns(flat, 777, 2, {}, 0);
    ColourStore assigned = original;
    assigned.assignSharing(flat);
    QCOMPARE(assigned.runs(), flat);
    const qsizetype assignedMore = assigned.memoryBytes(counted);
    QVERIFY2(assignedMore < alone / 10, qPrintable(QString::number(assignedMore)));
    QCOMPARE(original.runs().size(), size_t(30000));
}

void TestColourStore::colouringBackSharesTheBlocksItHad()
{
    // A "{" typed early recolours all that follows it, and its Backspace colours it back:
    // the store then holds the blocks it had before, and the same recolouring again holds
    // the blocks of the first, though a letter typed before it has moved them.
    RandomEdits random(7);
    ColourRuns flat;
    for (qsizetype at = 0; at < 400000; at += 2 + random.below(12))
        flat.push_back({at, 1 + random.below(2), quint32(1 + random.below(3))});
    flat = NormalisedColourRuns(flat);
    const ColourStore original(flat);
    std::unordered_set<const void*> counted;
    const qsizetype alone = original.memoryBytes(counted);

    const qsizetype from = 1234;
    auto recoloured = [&](const ColourRuns& runs, qsizetype start) {
        ColourRuns tail = ColourRunsIn(runs, start, 400001);
        for (ColourRun& run : tail)
            run.colour += 7;
        return tail;
    };
    ColourStore edited = original;
    const ColourRuns once = recoloured(flat, from);
    edited.splice(from, 400001 - from, once, 400001 - from);
    const ColourStore braced = edited;
    std::unordered_set<const void*> bracedCounted = counted;
    const qsizetype bracedMore = braced.memoryBytes(bracedCounted);
    QVERIFY2(bracedMore > alone / 2, qPrintable(QString::number(bracedMore)));

    edited.splice(from, 400001 - from, ColourRunsIn(flat, from, 400001), 400001 - from);
    QCOMPARE(edited.runs(), flat);
    const qsizetype backMore = edited.memoryBytes(counted);
    QVERIFY2(backMore < alone / 10, qPrintable(QString::number(backMore)));

    // A letter before, then the same recolouring moved by one.
    edited.splice(10, 0, {}, 1);
    ColourRuns moved = flat;
    SpliceColourRuns(moved, 10, 0, {}, 1);
    ColourRuns again = recoloured(moved, from + 1);
    edited.splice(from + 1, 400002 - from - 1, again, 400002 - from - 1);
    SpliceColourRuns(moved, from + 1, 400002 - from - 1, again, 400002 - from - 1);
    QCOMPARE(edited.runs(), moved);
    const qsizetype againMore = edited.memoryBytes(bracedCounted);
    QVERIFY2(againMore < alone / 10, qPrintable(QString::number(againMore)));
}

void TestColourStore::runsBeyondFourGigacharacters()
{
    // Far apart and long runs do not fit a block's 32-bit offsets: they still come back.
    const qsizetype far = qsizetype(5) << 32;
    ColourRuns flat{{0, 1, 3}, {far, 7, 4}, {far + 9, far, 2}, {3 * far, 1, 5}};
    ColourStore store(flat);
    QCOMPARE(store.runs(), flat);
    QCOMPARE(store.colourAt(2 * far), 2u);
    SpliceColourRuns(flat, 1, 0, {{1, 2, 6}}, 2);
    store.splice(1, 0, {{1, 2, 6}}, 2);
    QCOMPARE(store.runs(), flat);
    QCOMPARE(store.runsIn(far, 2 * far), ColourRunsIn(flat, far, 2 * far));
}

void TestColourStore::measuresDifferencesAsTheyWouldBeMade()
{
    // Colourings that differ in places, agree in others, or not at all; differences that
    // touch in one colour count once, in two colours twice.
    RandomEdits random(5);
    for (int step = 0; step < 2000; ++step) {
        const qsizetype length = random.below(60);
        const ColourRuns current = random.colouredStretch(0, length);
        ColourRuns target = random.below(4) == 0 ? current : random.colouredStretch(0, length);
        if (random.below(3) == 0 && length > 0) {
            // Mostly alike: one stretch recoloured.
            const qsizetype from = random.below(length);
            const qsizetype to = from + random.below(length - from + 1);
            target = current;
            SpliceColourRuns(target, from, to - from, random.colouredStretch(from, to - from), to - from);
        }
        const ColourRuns made = ColourDifferences(current, target);
        const ColourDifferenceSpan span = MeasureColourDifferences(current, target);
        QCOMPARE(span.runs, made.size());
        QCOMPARE(span.from, made.empty() ? 0 : made.front().start);
        QCOMPARE(span.to, made.empty() ? 0 : made.back().start + made.back().length);
    }
}

QTEST_GUILESS_MAIN(TestColourStore)
#include "tst_colour_store.moc"
