// Undo and Redo in the main window with real keys, and the snapshots around Open, the
// synonym window's write-back and Smart Tokens.
#include "tst_editing_fixture.h"

#include "PhraseList.h"
#include "TokenHighlighter.h"
#include "SnapshotContent.h"
#include "UndoRing.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>

#include <random>

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Ctrl pressed or released through the window, as the platform delivers keys: shortcuts
// come first there.
void pressCtrl(EditingFixture& f)
{
    QTest::keyPress(f.window->windowHandle(), Qt::Key_Control);
}

void releaseCtrl(EditingFixture& f)
{
    QTest::keyRelease(f.window->windowHandle(), Qt::Key_Control, Qt::ControlModifier);
}

// The letter alone while Ctrl stays down (QTest::keyClick would press Ctrl again).
void letterWithCtrl(EditingFixture& f, QChar letter)
{
    const int key = letter == u'z' ? Qt::Key_Z : Qt::Key_Y;
    qt_handleKeyEvent(f.window->windowHandle(), QEvent::KeyPress, key, Qt::ControlModifier, QString(letter));
    qt_handleKeyEvent(f.window->windowHandle(), QEvent::KeyRelease, key, Qt::ControlModifier, QString(letter));
}

// Twelve thousand tokens, some nested: their colours fill several chunks of the store.
QString longTokenArticle()
{
    QString text;
    for (int t = 0; t < 12000; ++t)
        text += t % 12 == 11 ? QStringLiteral("word {a|b|{c|d}}\r\n") : QStringLiteral("word {a|b} ");
    return text;
}

// The article coloured, then a "{" typed at position 30, which turns the colours after it.
void typeBraceNearTheTop(EditingFixture& f, const QString& text)
{
    f.setArticle(text);
    f.window->HighlightTokens();
    f.select(30, 0);
    f.type(QStringLiteral("{"));
}

// Steps: "t<text>" typed, "T<text>" typed with Shift pressed and released around each
// character, "U"/"R" the toolbar's Undo/Redo, "^" Ctrl pressed (held until "~"), "z"/"y"
// the key Z/Y with Ctrl held, "~" Ctrl released, "Z"/"Y" Ctrl+Z/Ctrl+Y tapped (Ctrl
// pressed and released around the letter), "O" Open of "file", "W" a write-back of the
// synonym window adding «vast» to the selected «big».
void run(EditingFixture& f, const QString& step, const QString& path)
{
    const QChar op = step[0];
    if (op == u't') {
        f.type(step.mid(1));
    } else if (op == u'T') {
        for (const QChar ch : step.mid(1))
            QTest::keyClick(f.article(), ch.toLatin1(), Qt::ShiftModifier);
    } else if (op == u'Z' || op == u'Y') {
        pressCtrl(f);
        letterWithCtrl(f, op.toLower());
        releaseCtrl(f);
    } else if (op == u'U') {
        f.window->actUndo->trigger();
    } else if (op == u'R') {
        f.window->actRedo->trigger();
    } else if (op == u'^') {
        pressCtrl(f);
    } else if (op == u'z' || op == u'y') {
        letterWithCtrl(f, op);
    } else if (op == u'~') {
        releaseCtrl(f);
    } else if (op == u'O') {
        f.dialogs.answers << path;
        f.window->actOpenArticleExecute();
    } else if (op == u'W') {
        f.select(f.editor().text().indexOf(QStringLiteral("big")), 3);
        f.window->ShowSynonyms();
        f.clickEntry(SynonymIndent + QStringLiteral("vast"), Qt::ControlModifier);
    }
}

} // namespace

class TestUndoWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void sequences_data();
    void sequences();
    void keysThatCannotChangeText_data();
    void keysThatCannotChangeText();
    void keyboardUndoRefreshesMeterOutsideArticle();
    void keyboardUndoFromSynonymWindow();
    void restoresColoursAndCollapsesSelection();
    void hundredthUndoDoesNothing();
    void unreadableSnapshotClearsArticle();
    void markerTypedLaterClearsArticle();
    void smartTokens();
    void largeChangesComeBackWhole_data();
    void largeChangesComeBackWhole();
    void keysInsideALongArticleCostTheirPiece();
    void braceUndoneWithCtrlHeldShowsItsColours();
    void braceUndoneWithOtherColoursIsColouredAsAWholePassWould();

private:
    QTemporaryDir m_dir;
};

void TestUndoWindow::sequences_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("type, Undo button, Redo, Redo")
        << QStringList{"ta", "U", "R", "R"} << QStringList{"a", "", "a", "a"};
    QTest::newRow("Ctrl+Z tapped three times, then Ctrl+Y tapped three times")
        << QStringList{"tone two three", "Z", "Z", "Z", "Y", "Y", "Y"}
        << QStringList{"one two three", "one two thre", "one two thr", "one two th",
                       "one two thr", "one two thre", "one two three"};
    QTest::newRow("Ctrl held with Z, Z: two characters gone")
        << QStringList{"tone two three", "^", "z", "z", "~"}
        << QStringList{"one two three", "one two three", "one two thre", "one two thr", "one two thr"};
    QTest::newRow("Ctrl+Y with nothing undone")
        << QStringList{"tab", "^", "y", "~"} << QStringList{"ab", "ab", "ab", "ab"};
    QTest::newRow("Undo, Undo, Redo, Undo")
        << QStringList{"tabc", "U", "U", "R", "U"} << QStringList{"abc", "ab", "a", "ab", "a"};
    QTest::newRow("typing after Undo; Redo then does nothing")
        << QStringList{"tab", "U", "tx", "R"} << QStringList{"ab", "a", "ax", "ax"};
    QTest::newRow("capitals typed with Shift cost one step each")
        << QStringList{"tab", "TCD", "U", "U", "R", "R"}
        << QStringList{"ab", "abCD", "abC", "ab", "abC", "abCD"};
    QTest::newRow("Redo back to the newest state, then typing: no Undo repeats a state")
        << QStringList{"tab", "U", "R", "tc", "U", "U"}
        << QStringList{"ab", "a", "ab", "abc", "ab", "a"};
    QTest::newRow("Undo right after Open goes to the state before it; Redo brings the file back")
        << QStringList{"O", "U", "U", "R"} << QStringList{"big bag\r\n", "", "", "big bag\r\n"};
    QTest::newRow("one Undo after a write-back restores the word")
        << QStringList{"O", "W", "U", "R"}
        << QStringList{"big bag\r\n", "{big|vast} bag\r\n", "big bag\r\n", "{big|vast} bag\r\n"};
}

void TestUndoWindow::sequences()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, shown);
    const QString path = m_dir.filePath(QStringLiteral("file.txt"));
    QVERIFY(writeFile(path, "big bag\n"));

    EditingFixture f;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        run(f, steps[i], path);
        QVERIFY2(f.editor().text() == shown[i],
                 qPrintable(QStringLiteral("step %1 (%2): \"%3\"").arg(i).arg(steps[i], f.editor().text())));
    }
}

void TestUndoWindow::keysThatCannotChangeText_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Shift") << int(Qt::Key_Shift);
    QTest::newRow("Ctrl") << int(Qt::Key_Control);
    QTest::newRow("Alt") << int(Qt::Key_Alt);
    QTest::newRow("Meta") << int(Qt::Key_Meta);
    QTest::newRow("Caps Lock") << int(Qt::Key_CapsLock);
    QTest::newRow("Home") << int(Qt::Key_Home);
    QTest::newRow("End") << int(Qt::Key_End);
    QTest::newRow("Page Up") << int(Qt::Key_PageUp);
    QTest::newRow("Page Down") << int(Qt::Key_PageDown);
    QTest::newRow("Insert") << int(Qt::Key_Insert);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("F5") << int(Qt::Key_F5);
}

void TestUndoWindow::keysThatCannotChangeText()
{
    // Pressed in the middle of an undo, the key neither records nor ends the undo: the
    // next Undo goes on back, and Redo still comes forward to the newest state.
    QFETCH(int, key);
    EditingFixture f;
    f.type(QStringLiteral("abc"));
    f.window->actUndo->trigger();
    QCOMPARE(f.editor().text(), QStringLiteral("ab"));
    f.key(Qt::Key(key));
    QCOMPARE(f.editor().text(), QStringLiteral("ab"));
    f.window->actUndo->trigger();
    QCOMPARE(f.editor().text(), QStringLiteral("a"));
    f.window->actRedo->trigger();
    f.window->actRedo->trigger();
    QCOMPARE(f.editor().text(), QStringLiteral("abc"));
}

void TestUndoWindow::keyboardUndoRefreshesMeterOutsideArticle()
{
    EditingFixture f;
    f.type(QStringLiteral("{a|b} c"));
    QCOMPARE(f.window->percentageText(), QStringLiteral("Unique Content: 75%"));
    // The keys go to the window itself, not to the article.
    f.article()->clearFocus();
    QVERIFY(!f.article()->hasFocus());
    pressCtrl(f);
    letterWithCtrl(f, u'z');
    QCOMPARE(f.editor().text(), QStringLiteral("{a|b} "));
    // Nothing is coloured while Ctrl is held; its release catches up.
    QCOMPARE(f.window->percentageText(), QStringLiteral("Unique Content: 75%"));
    releaseCtrl(f);
    QCOMPARE(f.window->percentageText(), QStringLiteral("Unique Content: 100%"));
}

void TestUndoWindow::keyboardUndoFromSynonymWindow()
{
    EditingFixture f;
    f.setArticle(QStringLiteral("big bag"), 0, 3);
    f.window->ShowSynonyms();
    // A window manager makes the window clicked on the active one.
    f.suggest().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.suggest()));
    f.clickEntry(SynonymIndent + QStringLiteral("vast"), Qt::ControlModifier);
    QCOMPARE(f.editor().text(), QStringLiteral("{big|vast} bag"));
    QVERIFY(f.suggest().isActiveWindow());

    QWindow* window = f.suggest().windowHandle();
    QTest::keyPress(window, Qt::Key_Control);
    qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("z"));
    qt_handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("z"));
    QCOMPARE(f.editor().text(), QStringLiteral("big bag"));
    // The window is hidden; the keyboard is back in the article.
    QVERIFY(!f.suggest().isVisible());
    QVERIFY(QTest::qWaitForWindowActive(f.window.get(), 1000));
    QCOMPARE(QApplication::focusWidget(), f.article());
    QTest::keyRelease(QGuiApplication::focusWindow(), Qt::Key_Control, Qt::ControlModifier);
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_X);
    QCOMPARE(f.editor().text(), QStringLiteral("xbig bag"));
}

void TestUndoWindow::restoresColoursAndCollapsesSelection()
{
    EditingFixture f;
    f.type(QStringLiteral("ab {c|d} e"));
    const ColourRuns coloured = f.editor().colourRuns();
    QVERIFY(!coloured.empty());
    f.select(3, 5);
    f.key(Qt::Key_Delete); // the token goes; this key's snapshot holds it, selected
    QCOMPARE(f.editor().text(), QStringLiteral("ab  e"));

    f.window->actUndo->trigger();
    QCOMPARE(f.editor().text(), QStringLiteral("ab {c|d} e"));
    QCOMPARE(f.editor().colourRuns(), coloured);
    // The restored selection collapses to its start; the synonym window is hidden.
    QCOMPARE(f.selStart(), qsizetype(3));
    QCOMPARE(f.selLength(), qsizetype(0));
    QVERIFY(!f.suggest().isVisible());
}

void TestUndoWindow::hundredthUndoDoesNothing()
{
    EditingFixture f;
    for (int i = 0; i < 120; ++i)
        f.type(QStringLiteral("x"));
    for (int i = 1; i <= 99; ++i) {
        f.window->actUndo->trigger();
        // Each Undo goes back one key press.
        QCOMPARE(f.editor().text().size(), qsizetype(120 - i));
    }
    f.window->actUndo->trigger();
    QCOMPARE(f.editor().text().size(), qsizetype(21));
}

void TestUndoWindow::unreadableSnapshotClearsArticle()
{
    EditingFixture f;
    // Text that shows our format's marker stands for a snapshot read as plain text.
    f.setArticle(QString::fromLatin1(SnapshotContent::Marker) + QStringLiteral("junk"));
    f.type(QStringLiteral("a"));
    f.window->actUndo->trigger();
    QCOMPARE(f.editor().text(), QString());
}

// The marker is looked for around what changed since the last Undo: typed after one, far
// from where the next Undo changes the text, it still clears the article.
void TestUndoWindow::markerTypedLaterClearsArticle()
{
    EditingFixture f;
    const QString article = QString(3000, u'x');
    f.setArticle(article, 1000);
    f.type(QStringLiteral("a"));
    f.window->actUndo->trigger();
    QCOMPARE(f.editor().text(), article);
    f.editor().setSelStart(1000);
    f.type(QString::fromLatin1(SnapshotContent::Marker));
    f.editor().setSelStart(2500);
    f.type(QStringLiteral("b"));
    f.window->actUndo->trigger();
    QCOMPARE(f.editor().text(), QString());
}

void TestUndoWindow::smartTokens()
{
    EditingFixture f;
    f.window->setPhraseList(PhraseList::fromText(QStringLiteral("quick|fast\n")));
    const QString before = QStringLiteral("Quick quick QUICK quickly");
    f.setArticle(before);
    f.window->actAutoTokens->trigger();
    const QString after = QStringLiteral("{Quick|Fast} {quick|fast} {QUICK|FAST} quickly");
    QCOMPARE(f.editor().text(), after);
    QCOMPARE(f.window->statusText(), QStringLiteral("Smart phrases inserted."));
    QCOMPARE(f.editor().colourRuns().size(), size_t(3));

    // The state after Smart Tokens is the newest snapshot: one Undo goes back.
    f.window->actUndo->trigger();
    QCOMPARE(f.editor().text(), before);
    f.window->actRedo->trigger();
    QCOMPARE(f.editor().text(), after);
    f.window->actUndo->trigger();
    QCOMPARE(f.editor().text(), before);

    // Without any phrase the status text and a snapshot of the unchanged text (ending the
    // undo in progress) are all it does: the second snapshot would repeat the first.
    f.window->setPhraseList(PhraseList());
    const int index = f.window->undoRing()->writeIndex();
    f.window->setStatusText(QString());
    f.window->actAutoTokens->trigger();
    QCOMPARE(f.editor().text(), before);
    QCOMPARE(f.window->statusText(), QStringLiteral("Smart phrases inserted."));
    QCOMPARE(f.window->undoRing()->writeIndex(), index + 1);
    QCOMPARE(f.window->undoRing()->undoDepth(), 0);
}

void TestUndoWindow::largeChangesComeBackWhole_data()
{
    // Steps as for sequences, plus "E" the article's last character deleted and "D" all but
    // its first and last thousand characters deleted; shown: the state after each step,
    // by name.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("Undo back to before the open empties the article, Redo brings it back")
        << QStringList{"O", "tx", "U", "U", "R", "R"}
        << QStringList{"opened", "typed", "opened", "empty", "opened", "typed"};
    QTest::newRow("most of the article deleted, undone and redone")
        << QStringList{"O", "E", "D", "U", "R", "U"}
        << QStringList{"opened", "cut", "deleted", "cut", "deleted", "cut"};
}

void TestUndoWindow::largeChangesComeBackWhole()
{
    // Changes of more than a few thousand characters come back as a whole new text: the
    // same text, colours and caret as one edited in place.
    QFETCH(QStringList, steps);
    QFETCH(QStringList, shown);
    const QString path = m_dir.filePath(QStringLiteral("large.txt"));
    // Its last "}" deleted, the last token keeps its colours, which the pass never sets
    // again: only what Undo and Redo bring back.
    QVERIFY(writeFile(path, QByteArray("word {a|b} {c|{d|e}} more\r\n").repeated(8000) + "open {end}"));

    EditingFixture f;
    struct State {
        QString text;
        ColourRuns colours;
        qsizetype caret = 0;
    };
    QHash<QString, State> states{{QStringLiteral("empty"), {}}};
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QString& step = steps[i];
        if (step == u'E' || step == u'D') {
            const qsizetype length = f.editor().textLength();
            f.select(step == u'E' ? length - 1 : 1000, step == u'E' ? 1 : length - 2000);
            f.key(Qt::Key_Delete);
        } else {
            run(f, step, path);
        }
        const State now{f.editor().text(), f.editor().colourRuns(), f.selStart()};
        if (!states.contains(shown[i])) {
            states.insert(shown[i], now);
            continue;
        }
        const State& expected = states[shown[i]];
        QVERIFY2(now.text == expected.text, qPrintable(QStringLiteral("step %1 (%2)").arg(i).arg(step)));
        QCOMPARE(now.colours, expected.colours);
        if (step == u'R')
            QCOMPARE(now.caret, expected.caret);
    }
}

void TestUndoWindow::keysInsideALongArticleCostTheirPiece()
{
    // The editor keeps its text split where it was last edited; the snapshots of letters
    // typed there still share all but the stretch around the caret, and Undo takes them
    // back to the opened text and colours exactly.
    // Words of random letters, which the undo ring's packing cannot make small: a copy of
    // the article per key would show.
    const QString path = m_dir.filePath(QStringLiteral("middle.txt"));
    std::mt19937 gen(3);
    QByteArray bytes;
    while (bytes.size() < 500000) {
        for (int w = 0; w < 8; ++w) {
            QByteArray word;
            for (int c = 1 + int(gen() % 7); c > 0; --c)
                word += char('a' + gen() % 26);
            bytes += gen() % 4 == 0 ? "{" + word + "|" + word.toUpper() + "} " : word + ' ';
        }
        bytes += "\r\n";
    }
    QVERIFY(writeFile(path, bytes));
    const qsizetype article = bytes.size();

    EditingFixture f;
    run(f, QStringLiteral("O"), path);
    const QString opened = f.editor().text();
    const ColourRuns openedColours = f.editor().colourRuns();
    UndoRing& ring = *f.window->undoRing();
    f.select(article / 2 + 3, 0);
    f.type(QStringLiteral("x"));
    ring.waitForCompression();
    const qsizetype before = ring.memoryBytes();
    f.type(QStringLiteral("yyyyyyyyyy"));
    ring.waitForCompression();
    // Ten letters' pieces come to half an article or so, packed; a copy of the article per
    // key would be several articles.
    QVERIFY2(ring.memoryBytes() - before < article,
             qPrintable(QStringLiteral("%1 bytes for ten letters").arg(ring.memoryBytes() - before)));
    QCOMPARE(f.editor().textView().toString(), f.editor().text());
    for (int i = 0; i < 11; ++i)
        f.window->actUndo->trigger();
    QVERIFY(f.editor().text() == opened);
    QCOMPARE(f.editor().colourRuns(), openedColours);
}

void TestUndoWindow::braceUndoneWithCtrlHeldShowsItsColours()
{
    // A "{" near the top of a long article turns the colours of all the text after it;
    // Ctrl+Z after its Backspace gives them back exactly as they were, before the release
    // of Ctrl colours anything.
    const QString text = longTokenArticle();
    EditingFixture f;
    typeBraceNearTheTop(f, text);
    const ColourRuns turned = f.editor().colourRuns();
    QVERIFY(turned != ColourRuns());
    QTest::keyClick(f.article(), Qt::Key_Backspace);
    QVERIFY(f.editor().colourRuns() != turned);
    pressCtrl(f);
    letterWithCtrl(f, u'z');
    QCOMPARE(f.editor().text(), QString(text).insert(30, u'{'));
    QCOMPARE(f.editor().colourRuns(), turned);
    releaseCtrl(f);
    QCOMPARE(f.editor().colourRuns(), turned);
}

void TestUndoWindow::braceUndoneWithOtherColoursIsColouredAsAWholePassWould()
{
    // The snapshot holds a brace's turn and also a colour no pass gives (a plain word far
    // down made red); Undo gives back both, and the pass after it colours the article as a
    // whole pass over those colours would, the red word too.
    const QString text = longTokenArticle();
    EditingFixture f;
    typeBraceNearTheTop(f, text);
    const qsizetype plain = f.editor().text().lastIndexOf(QStringLiteral("word "), -200);
    QVERIFY(plain > 30);
    f.editor().setColourRunsIn(plain, plain + 4, {{plain, 4, 0x0000ff}});
    f.window->RecordSnapshot();
    const ColourRuns snapshot = f.editor().colourRuns();
    QTest::keyClick(f.article(), Qt::Key_Backspace);
    f.window->actUndoExecute();
    QCOMPARE(f.editor().text(), QString(text).insert(30, u'{'));
    const ColourRuns whole = HighlightTokenColours(f.editor().text(), f.window->TokenPalette, snapshot);
    QCOMPARE(f.editor().colourRuns(), NormalisedColourRuns(whole, f.editor().textLength()));
    QVERIFY(ColourAt(f.editor().colourRuns(), plain) != 0x0000ffu);
}

QTEST_MAIN(TestUndoWindow)
#include "tst_undo_window.moc"
