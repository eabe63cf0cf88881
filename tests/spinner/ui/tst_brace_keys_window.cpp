// A "{" and its Backspace typed with real keys far above the end of an article of
// thousands of tokens: after each key the colours are the whole pass's, the meter its
// figure, the view paints the store's colours where it is scrolled to, and Undo and
// Redo step through the states the keys left, as a copy of the article per step does.
#include "tst_editing_fixture.h"
#include "tst_painted_colours.h"

#include "ColourDiff.h"
#include "TextDifference.h"
#include "TokenHighlighter.h"
#include "UniqueContent.h"

#include <QScrollBar>
#include <QStandardPaths>
#include <QTextBlock>

#include <random>

namespace {

QString article(std::mt19937& gen, int tokens)
{
    QString made;
    for (int t = 0; t < tokens; ++t) {
        made += QStringLiteral("word {a|b} ");
        if (gen() % 5 == 0)
            made += QStringLiteral("{c|{d|e}} ");
        if (t % 12 == 11)
            made += QStringLiteral("\r\n");
    }
    // A tail left open.
    return made + QStringLiteral("{f|g {h} and on");
}

struct State {
    QString text;
    ColourRuns colours;
};

} // namespace

class TestBraceKeysWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void bracesFarAboveMatchTheWholePass_data();
    void bracesFarAboveMatchTheWholePass();
    void braceLaysOutNoLineBelowTheView();
};

void TestBraceKeysWindow::bracesFarAboveMatchTheWholePass_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("tokens");
    QTest::newRow("first") << 1u << 3000;
    QTest::newRow("second") << 2u << 3000;
    // Long enough for the colour store to keep its blocks in more than one chunk.
    QTest::newRow("long") << 3u << 14000;
}

void TestBraceKeysWindow::bracesFarAboveMatchTheWholePass()
{
    QFETCH(quint32, seed);
    QFETCH(int, tokens);
    std::mt19937 gen(seed);
    EditingFixture f;
    f.setArticle(article(gen, tokens));
    f.window->HighlightTokens();
    const QStringList palette = f.window->TokenPalette;
    std::vector<State> states{{f.editor().text(), f.editor().colourRuns()}};
    bool typedBrace = false;
    for (int key = 0; key < 40; ++key) {
        const QString before = f.editor().text();
        const int kind = int(gen() % 8);
        TextDifference diff; // the key's edit, where the editor made it
        if (typedBrace && kind < 4) {
            // The "{" just typed taken away again.
            diff = {f.editor().selStart() - 1, 1, QString()};
            f.key(Qt::Key_Backspace);
            typedBrace = false;
        } else {
            // Before the last brace: the characters typed take a colour the pass gives them.
            // Not at the start of a line, where the editor gives typed text the colour of
            // the character after it.
            qsizetype at = 1 + qsizetype(gen() % quint32(before.lastIndexOf(u'{') - 1));
            while (before[at - 1] == u'\r' || before[at - 1] == u'\n')
                --at;
            f.editor().setSelStart(at);
            const char typed = kind < 6 ? '{' : kind < 7 ? '}' : 'x';
            diff = {at, 0, QString(QChar(typed))};
            QTest::keyClick(f.article(), typed);
            typedBrace = typed == '{';
        }
        const QString text = f.editor().text();
        ColourRuns current = states.back().colours;
        QCOMPARE(text, QString(before).replace(diff.start, diff.removed, diff.inserted));
        // What is typed takes the colour of the character before it until the pass.
        const quint32 typedColour = diff.start > 0 ? ColourAt(current, diff.start - 1) : 0;
        SpliceColourRuns(current, diff.start, diff.removed,
                         typedColour == 0 || diff.inserted.isEmpty()
                             ? ColourRuns()
                             : ColourRuns{{diff.start, diff.inserted.size(), typedColour}},
                         diff.inserted.size());
        const ColourRuns whole = HighlightTokenColours(text, palette, current);
        if (f.editor().colourRuns() != NormalisedColourRuns(whole, text.size())) {
            const ColourRuns got = f.editor().colourRuns();
            qsizetype p = 0;
            while (p < text.size() && ColourAt(got, p) == ColourAt(whole, p))
                ++p;
            qWarning() << "key" << key << "kind" << kind << "edit at" << diff.start << diff.removed << diff.inserted
                       << "first difference" << p << "of" << text.size() << ColourAt(got, p) << ColourAt(whole, p)
                       << text.mid(p - 20, 40);
        }
        QCOMPARE(f.editor().colourRuns(), NormalisedColourRuns(whole, text.size()));
        QCOMPARE(f.window->percentageText(), UniqueContentCaptionFor(text));
        states.push_back({text, f.editor().colourRuns()});
    }
    // The end of the article scrolled into view is painted in the store's colours. Each
    // line of the article is a block of the document, whose breaks count one.
    QScrollBar* bar = f.article()->verticalScrollBar();
    bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    const ColourRuns store = f.editor().colourRuns();
    QTextDocument* document = f.article()->document();
    QCOMPARE(PaintedMismatch(f.article(),
                             [&](int at) { return ColourAt(store, at + document->findBlock(at).blockNumber()); }),
             QString());

    // Undo steps back key by key (the toolbar's first Undo records the present and goes
    // back one), Redo forward again to the present.
    const size_t last = states.size() - 1;
    for (size_t back = 1; back <= 6; ++back) {
        f.window->actUndoExecute();
        const State& earlier = states[last - back];
        QCOMPARE(f.editor().text(), earlier.text);
        QCOMPARE(f.editor().colourRuns(), earlier.colours);
        QCOMPARE(f.window->percentageText(), UniqueContentCaptionFor(earlier.text));
    }
    for (size_t forward = 1; forward <= 6; ++forward) {
        f.window->actRedoExecute();
        const State& later = states[last - 6 + forward];
        QCOMPARE(f.editor().text(), later.text);
        QCOMPARE(f.editor().colourRuns(), later.colours);
    }
}

void TestBraceKeysWindow::braceLaysOutNoLineBelowTheView()
{
    // A "{" recolours all the text after it; of that only the lines in view are painted,
    // and finding them lays out no line further down.
    std::mt19937 gen(3);
    EditingFixture f;
    f.setArticle(article(gen, 3000));
    f.window->HighlightTokens();
    QCoreApplication::processEvents();
    QTextDocument* document = f.article()->document();
    auto laidOut = [&] {
        int blocks = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            blocks += block.layout()->lineCount() > 0 ? 1 : 0;
        return blocks;
    };
    const int inView = laidOut();
    QVERIFY(inView < document->blockCount() / 4);
    f.editor().setSelStart(30);
    QTest::keyClick(f.article(), '{');
    QCoreApplication::processEvents();
    QCOMPARE(laidOut(), inView);
    QVERIFY(f.editor().colourRuns() != ColourRuns());
}

QTEST_MAIN(TestBraceKeysWindow)
#include "tst_brace_keys_window.moc"
