// The colours and the meter worked out edit by edit must equal the whole-article pass
// after every edit: random edit sequences (letters, braces, bars, line breaks, deletions,
// pastes, recolourings, undo to an earlier state) on texts of several kinds. The passes read
// the text as the editor keeps it, in two stretches split where the last edit was.
#include "ColourDiff.h"
#include "GapText.h"
#include "IncrementalHighlighter.h"
#include "TokenHighlighter.h"
#include "TokenPalette.h"
#include "UniqueContent.h"
#include "UniqueContentTally.h"

#include <QTest>

#include <random>

namespace {

// The article as the editor holds it: text and the colour of every character, as a flat
// list of runs and in the editor's block store, which must agree.
struct Article {
    QString text;
    ColourRuns colours;
    ColourStore store;

    void splice(qsizetype position, qsizetype removed, const ColourRuns& inserted, qsizetype length)
    {
        SpliceColourRuns(colours, position, removed, inserted, length);
        store.splice(position, removed, inserted, length);
    }
};

class Editing {
public:
    Editing(quint32 seed, int braceWeight) : m_gen(seed), m_braceWeight(braceWeight) {}

    IncrementalHighlighter highlighter{MakeTokenPalette()};
    UniqueContentTally tally;
    Article article;
    GapText kept; // the text as the editor keeps it
    std::vector<Article> history;

    // Replaces [position, position + removed) by inserted, whose characters take colours
    // as the editor gives them: the colour of the character before, or one set for typing.
    void edit(qsizetype position, qsizetype removed, const QString& inserted)
    {
        quint32 colour = position > 0 ? ColourAt(article.colours, position - 1) : 0;
        if (m_gen() % 4 == 0)
            colour = randomColour();
        article.text.replace(position, removed, inserted);
        kept.replace(position, removed, inserted);
        article.splice(position, removed,
                       colour == 0 || inserted.isEmpty() ? ColourRuns()
                                                         : ColourRuns{{position, inserted.size(), colour}},
                       inserted.size());
        highlighter.noteEdit(position, removed, inserted.size());
        tally.noteEdit(position, removed, inserted.size());
    }

    // Colours set on a stretch by something other than the pass.
    void recolour(qsizetype from, qsizetype to, quint32 colour)
    {
        article.splice(from, to - from,
                       colour == 0 || from == to ? ColourRuns() : ColourRuns{{from, to - from, colour}},
                       to - from);
        highlighter.noteRecolour(from, to);
    }

    // An earlier state back, as the undo ring brings it: the differing stretch of text
    // replaced, then all colours set.
    void restore(const Article& earlier)
    {
        qsizetype prefix = 0;
        const qsizetype shorter = std::min(article.text.size(), earlier.text.size());
        while (prefix < shorter && article.text[prefix] == earlier.text[prefix])
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < shorter - prefix
               && article.text[article.text.size() - 1 - suffix] == earlier.text[earlier.text.size() - 1 - suffix])
            ++suffix;
        edit(prefix, article.text.size() - prefix - suffix,
             earlier.text.mid(prefix, earlier.text.size() - prefix - suffix));
        const ColourRuns changes = ColourDifferences(article.colours, earlier.colours);
        article.colours = earlier.colours;
        article.store = earlier.store;
        if (!changes.empty())
            highlighter.noteRecolour(changes.front().start, changes.back().start + changes.back().length);
    }

    void randomStep()
    {
        const qsizetype n = article.text.size();
        const qsizetype at = qsizetype(m_gen() % quint32(n + 1));
        const int kind = int(m_gen() % 20);
        if (kind < 6) {
            edit(at, 0, QString(QChar(u"abc d"[m_gen() % 5])));
        } else if (kind < 6 + m_braceWeight) {
            edit(at, 0, QString(QChar(u"{}|"[m_gen() % 3])));
        } else if (kind < 11) {
            edit(at, 0, QStringLiteral("\r\n"));
        } else if (kind < 14 && n > 0) {
            const qsizetype length = std::min<qsizetype>(n - at, 1 + qsizetype(m_gen() % 12));
            edit(at, length, QString());
        } else if (kind < 16) {
            edit(at, 0, randomText(1 + int(m_gen() % 40)));
        } else if (kind < 17) {
            const qsizetype to = at + std::min<qsizetype>(n - at, qsizetype(m_gen() % 30));
            recolour(at, to, m_gen() % 2 ? randomColour() : 0);
        } else if (kind < 18 && !history.empty()) {
            restore(history[m_gen() % history.size()]);
        } else if (kind < 19 && n > 0) {
            // A selection typed over.
            const qsizetype length = std::min<qsizetype>(n - at, qsizetype(m_gen() % 20));
            edit(at, length, randomText(1 + int(m_gen() % 5)));
        } else {
            history.push_back(article);
        }
    }

    QString randomText(int length)
    {
        static const char16_t pieces[] = u"ab {}|\r\n x{y|z}";
        QString text;
        for (int i = 0; i < length; ++i)
            text += QChar(pieces[m_gen() % (std::size(pieces) - 1)]);
        return text;
    }

private:
    quint32 randomColour()
    {
        const QStringList palette = MakeTokenPalette();
        return m_gen() % 3 == 0 ? 0x123456u : TokenDepthColour(palette, 1 + qsizetype(m_gen() % 9));
    }

    std::mt19937 m_gen;
    int m_braceWeight;
};

} // namespace

class TestIncrementalColouring : public QObject {
    Q_OBJECT
private slots:
    void matchesWholePass_data();
    void matchesWholePass();
    void blackPassInStretches_data() { matchesWholePass_data(); }
    void blackPassInStretches();
    void passCoversOnlyTheEditedStretch();
    void meterFollowsEditsAcrossBlocks();
    void editBeforeTheLastBrace_data();
    void editBeforeTheLastBrace();
};

void TestIncrementalColouring::matchesWholePass_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("braceWeight");
    QTest::addColumn<quint32>("seed");
    const QString tokens = QStringLiteral("The {quick|fast} fox {jumps|{leaps|hops}} over.\r\n\r\n"
                                          "A {lazy|{sleepy|tired|{idle|slow}}} dog {barks|}\r\n");
    QTest::newRow("empty, few braces") << QString() << 1 << 1u;
    QTest::newRow("balanced tokens") << tokens.repeated(6) << 1 << 2u;
    QTest::newRow("balanced tokens, many braces") << tokens.repeated(6) << 3 << 3u;
    QTest::newRow("stray closing braces") << QStringLiteral("a}b}}c {d|e}} f}{g").repeated(10) << 2 << 4u;
    QTest::newRow("open tokens") << QStringLiteral("ab {cd {ef|gh ").repeated(12) << 2 << 5u;
    QTest::newRow("inside a token never closed") << QStringLiteral("x {") + tokens.repeated(6) << 1 << 8u;
    QTest::newRow("inside a token never closed, many braces")
        << QStringLiteral("{y|{") + tokens.repeated(6) << 3 << 9u;
    QTest::newRow("closing braces next to opening ones")
        << QStringLiteral("{a}{b{c}}{d}}{{e}{f}|g}{").repeated(8) << 2 << 10u;
    QTest::newRow("deeper than the palette") << QStringLiteral("{").repeated(12) + QStringLiteral("x|y")
            + QStringLiteral("}").repeated(12) << 2 << 6u;
    QTest::newRow("one long line") << QStringLiteral("w {a|b} ").repeated(60) << 1 << 7u;
    // Thousands of runs: the colour store holds them in several blocks, which a pass reads
    // in place across their boundaries.
    QTest::newRow("balanced tokens, several colour blocks") << tokens.repeated(160) << 2 << 11u;
}

void TestIncrementalColouring::matchesWholePass()
{
    QFETCH(QString, start);
    QFETCH(int, braceWeight);
    QFETCH(quint32, seed);
    const QStringList palette = MakeTokenPalette();
    Editing editing(seed, braceWeight);
    editing.article.text = start;
    editing.kept.assign(start);
    for (int step = 0; step < 400; ++step) {
        if (step > 0)
            editing.randomStep();
        // Some edits come in twos or threes between passes, as a held key or a paste does.
        if (step % 5 == 3)
            editing.randomStep();
        Article& article = editing.article;
        const ColourRuns whole = HighlightTokenColours(article.text, palette, article.colours);
        QVERIFY(editing.kept.view().equals(article.text));
        const TokenStretch stretch = editing.highlighter.highlight(editing.kept.view(), article.store);
        // The differences it measured on its way are those of the colours it went over.
        if (stretch.changes) {
            const ColourDifferenceSpan measured
                = MeasureColourDifferences(article.store.runsIn(stretch.from, stretch.to), stretch.runs);
            QCOMPARE(stretch.changes->runs, measured.runs);
            QCOMPARE(stretch.changes->from, measured.from);
            QCOMPARE(stretch.changes->to, measured.to);
        }
        // As the editor takes them: the stretch's runs, cut to the stretch.
        article.splice(stretch.from, stretch.to - stretch.from,
                       ColourRunsIn(stretch.runs, stretch.from, stretch.to), stretch.to - stretch.from);
        QCOMPARE(article.store.runs(), article.colours);
        if (NormalisedColourRuns(article.colours, article.text.size())
            != NormalisedColourRuns(whole, article.text.size())) {
            qsizetype at = 0;
            while (at < article.text.size() && ColourAt(article.colours, at) == ColourAt(whole, at))
                ++at;
            qWarning() << "step" << step << "text" << article.text << "stretch" << stretch.from
                       << stretch.to << "first difference at" << at;
            QFAIL("the colours differ from the whole pass");
        }
        QCOMPARE(editing.tally.percent(editing.kept.view()), UniqueContentPercent(article.text));
    }
}

// The pass over a text all black, handed over a stretch at a time into the store, gives the
// store of the whole pass in one list, whatever the stretches' length, and leaves the
// highlighter knowing the text as that pass does: the passes after edits still match.
void TestIncrementalColouring::blackPassInStretches()
{
    QFETCH(QString, start);
    QFETCH(int, braceWeight);
    QFETCH(quint32, seed);
    const QStringList palette = MakeTokenPalette();
    const ColourRuns whole = NormalisedColourRuns(HighlightTokenColours(start, palette), start.size());
    for (const qsizetype stretchLength : {qsizetype(1), qsizetype(3), qsizetype(17), qsizetype(1) << 20}) {
        Editing editing(seed, braceWeight);
        editing.article.text = start;
        editing.kept.assign(start);
        int calls = 0;
        const ColourStore store = ColourStore::fromRuns([&](const ColourStore::RunSink& sink) {
            editing.highlighter.highlightBlack(editing.kept.view(), [&](const ColourRuns& runs) {
                ++calls;
                sink(runs);
            }, stretchLength);
        });
        QCOMPARE(store.runs(), whole);
        if (stretchLength == 1 && whole.size() > 1)
            QVERIFY(calls > 1);
        editing.article.colours = whole;
        editing.article.store = store;
        for (int step = 0; step < 60; ++step) {
            editing.randomStep();
            Article& article = editing.article;
            const TokenStretch stretch = editing.highlighter.highlight(editing.kept.view(), article.store);
            article.splice(stretch.from, stretch.to - stretch.from,
                           ColourRunsIn(stretch.runs, stretch.from, stretch.to), stretch.to - stretch.from);
            QCOMPARE(NormalisedColourRuns(article.colours, article.text.size()),
                     NormalisedColourRuns(HighlightTokenColours(article.text, palette, article.colours),
                                          article.text.size()));
        }
    }
}

void TestIncrementalColouring::passCoversOnlyTheEditedStretch()
{
    // A letter typed outside braces recolours nothing beyond the tokens around it; a "{"
    // changes the depth of everything after it; what is typed after that "{" does not.
    const QString token = QStringLiteral("word {a|b} ");
    QString text = token.repeated(1000);
    const QStringList palette = MakeTokenPalette();
    IncrementalHighlighter highlighter(palette);
    ColourStore colours(highlighter.highlight(text, {}).runs);
    QCOMPARE(colours.runs(), HighlightTokenColours(text, palette));

    const qsizetype middle = token.size() * 500 + 2;
    text.insert(middle, u'x');
    colours.splice(middle, 0, {}, 1);
    highlighter.noteEdit(middle, 0, 1);
    TokenStretch stretch = highlighter.highlight(text, colours);
    QVERIFY2(stretch.to - stretch.from <= 2 * token.size(),
             qPrintable(QStringLiteral("%1..%2").arg(stretch.from).arg(stretch.to)));

    text.insert(middle, u'{');
    colours.splice(middle, 0, {}, 1);
    highlighter.noteEdit(middle, 0, 1);
    stretch = highlighter.highlight(text, colours);
    QCOMPARE(stretch.to, text.size());
    colours.splice(stretch.from, stretch.to - stretch.from, stretch.runs, stretch.to - stretch.from);

    // Typing on inside the token now open changes no depth after it.
    for (const QChar typed : {u'y', u'|', u'z'}) {
        const qsizetype at = middle + 1;
        text.insert(at, typed);
        colours.splice(at, 0, {}, 1);
        highlighter.noteEdit(at, 0, 1);
        stretch = highlighter.highlight(text, colours);
        QVERIFY2(stretch.to - stretch.from <= 2 * token.size(),
                 qPrintable(QStringLiteral("%1..%2").arg(stretch.from).arg(stretch.to)));
        colours.splice(stretch.from, stretch.to - stretch.from, stretch.runs, stretch.to - stretch.from);
    }
    QCOMPARE(colours.runs(), HighlightTokenColours(text, palette, colours.runs()));
}

void TestIncrementalColouring::editBeforeTheLastBrace_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<qsizetype>("position");
    QTest::addColumn<qsizetype>("removed");
    QTest::addColumn<QString>("inserted");
    // The last "{" of a token never closed takes only what the paints before it leave on
    // it: the segment before it reaches it when that segment starts after a "}".
    QTest::newRow("segment now starts after a closing brace") << QStringLiteral("{ab{tail") << qsizetype(1)
                                                              << qsizetype(0) << QStringLiteral("{x}");
    QTest::newRow("segment no longer starts after one") << QStringLiteral("{{x}ab{tail") << qsizetype(1)
                                                        << qsizetype(3) << QString();
    QTest::newRow("closing brace right before it") << QStringLiteral("{{x}a{tail") << qsizetype(4)
                                                   << qsizetype(1) << QString();
}

void TestIncrementalColouring::editBeforeTheLastBrace()
{
    QFETCH(QString, start);
    QFETCH(qsizetype, position);
    QFETCH(qsizetype, removed);
    QFETCH(QString, inserted);
    const QStringList palette = MakeTokenPalette();
    IncrementalHighlighter highlighter(palette);
    ColourStore colours(highlighter.highlight(start, {}).runs);

    QString text = start;
    text.replace(position, removed, inserted);
    colours.splice(position, removed, {}, inserted.size());
    highlighter.noteEdit(position, removed, inserted.size());
    const ColourRuns expected = HighlightTokenColours(text, palette, colours.runs());
    const TokenStretch stretch = highlighter.highlight(text, colours);
    colours.splice(stretch.from, stretch.to - stretch.from, ColourRunsIn(stretch.runs, stretch.from, stretch.to),
                   stretch.to - stretch.from);
    QCOMPARE(colours.runs(), expected);
}

QTEST_GUILESS_MAIN(TestIncrementalColouring)
// The meter of an article of many blocks, read after one or a few edits at a time (letters,
// braces that shift the depth of every block after them, stray "}", pastes that cross
// blocks, cuts), equals a count of the whole text.
void TestIncrementalColouring::meterFollowsEditsAcrossBlocks()
{
    std::mt19937 gen(31122026);
    const QString pieces[] = {QStringLiteral("plain words "), QStringLiteral("{a|b} "), QStringLiteral("{x|{y|z}}"),
                              QStringLiteral("\r\n"), QStringLiteral("}"), QStringLiteral("{")};
    auto randomText = [&](int count) {
        QString text;
        for (int i = 0; i < count; ++i)
            text += pieces[gen() % 8 < 4 ? gen() % 3 : gen() % 6];
        return text;
    };
    for (int round = 0; round < 6; ++round) {
        QString text = randomText(6000);
        GapText kept;
        kept.assign(text);
        UniqueContentTally tally;
        QCOMPARE(tally.percent(kept.view()), UniqueContentPercent(text));
        for (int step = 0; step < 150; ++step) {
            for (int edits = 1 + int(gen() % 3); edits > 0; --edits) {
                const qsizetype position = qsizetype(gen() % quint32(text.size() + 1));
                const qsizetype removed = gen() % 4 == 0
                    ? qsizetype(gen() % quint32(std::min<qsizetype>(9000, text.size() - position) + 1)) : 0;
                const QString added = gen() % 5 == 0 ? randomText(int(gen() % 800)) : pieces[gen() % 6].left(1);
                text.replace(position, removed, added);
                kept.replace(position, removed, added);
                tally.noteEdit(position, removed, added.size());
            }
            QCOMPARE(tally.percent(kept.view()), UniqueContentPercent(text));
        }
    }
}

#include "tst_incremental_colouring.moc"
