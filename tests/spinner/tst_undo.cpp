// The undo ring's slot arithmetic, its snapshot format and the text difference used to
// restore a snapshot without resetting the whole editor.
#include "KeyCanChangeText.h"
#include "SnapshotContent.h"
#include "TextDifference.h"
#include "UndoEditor.h"
#include "UndoRing.h"

#include <QTest>

namespace {

// An editor in memory. A load applies only the difference, as the real surface does, so
// the tests check that the difference rebuilds the snapshot's text.
class FakeEditor : public UndoEditor {
public:
    ArticleContent content;
    int firstLine = 0;
    qsizetype start = 0;
    qsizetype length = 0;
    // Open beginUpdate calls not yet matched by endUpdate. It must be back at 0 after each step,
    // or a real editor would stay frozen.
    int updateDepth = 0;
    // Makes saveContent refuse, to test how the ring behaves when a snapshot cannot be taken.
    bool failSave = false;

    // On failure the target stays untouched, so whatever the caller held there is still valid.
    bool saveContent(SnapshotContent& into) override
    {
        if (failSave)
            return false;
        into = SnapshotContent::fromArticle(content);
        return true;
    }
    // From "ab" to "a" the difference is start 1, one character removed and nothing inserted. The
    // colours are replaced as a whole. The result is false if the patched text is not the
    // snapshot's text.
    bool loadContent(const SnapshotContent& from) override
    {
        const ArticleContent target = from.read();
        const TextDifference diff = FindTextDifference(content.text, target.text);
        content.text.replace(diff.start, diff.removed, diff.inserted);
        content.colours = target.colours;
        return content.text == target.text;
    }
    // Compares the text alone: a snapshot that differs only in colours counts as shown.
    bool shows(const SnapshotContent& from) const override { return from.read().text == content.text; }
    int firstVisibleLine() const override { return firstLine; }
    void scrollLines(int lines) override { firstLine += lines; }
    qsizetype selStart() const override { return start; }
    qsizetype selLength() const override { return length; }
    // Setting the start drops the length, so a caller must set the start first and the length
    // after it; the other way round the selection would be lost.
    void setSelStart(qsizetype position) override { start = position, length = 0; }
    void setSelLength(qsizetype l) override { length = l; }
    void beginUpdate() override { ++updateDepth; }
    void endUpdate() override { --updateDepth; }
};

// Steps: "k<text>" a key press typing text (snapshot first), "r" a snapshot from outside
// (after Open, around a write-back), "s<text>" the text set without a snapshot, "u" Undo,
// "y" Redo. After each step the editor must show the text listed for it.
void runSteps(UndoRing& ring, FakeEditor& editor, const QStringList& steps,
              const QStringList& shown)
{
    // A failed check returns from this helper only, not from the test that called it.
    QCOMPARE(steps.size(), shown.size());
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QString& step = steps[i];
        const QChar op = step[0];
        if (op == u'k') {
            // The snapshot holds the text as it was before the key, so the first "ka" records the
            // empty article and not "a".
            QVERIFY(ring.RecordSnapshot(editor));
            editor.content.text += step.mid(1);
            // One run, given as start, length and colour, spans the whole text, so snapshots of
            // typed text carry colours too.
            editor.content.colours = {{0, editor.content.text.size(), 0xff}};
            editor.start = editor.content.text.size();
        } else if (op == u'r') {
            QVERIFY(ring.RecordSnapshot(editor));
        } else if (op == u's') {
            editor.content.text = step.mid(1);
        } else {
            // A restore must report success even when there is nothing left to undo or redo;
            // several rows rely on that and expect the text to stay as it is.
            QVERIFY(ring.RestoreSnapshot(editor, op == u'u'));
        }
        QVERIFY2(editor.content.text == shown[i],
                 qPrintable(QStringLiteral("step %1 (%2): got \"%3\", expected \"%4\"")
                                .arg(i).arg(step, editor.content.text, shown[i])));
        QCOMPARE(editor.updateDepth, 0);
    }
}

} // namespace

class TestUndo : public QObject {
    Q_OBJECT
private slots:
    void sequences_data();
    void sequences();
    void restoresColoursScrollAndSelection();
    void hundredthUndoDoesNothing();
    void failedSaveChangesNothing();
    void keyCanChangeText_data();
    void keyCanChangeText();
    void snapshotStreams_data();
    void snapshotStreams();
    void textDifference_data();
    void textDifference();
};

void TestUndo::sequences_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("shown");
    // The key records "", and Undo must keep "a" before it shows "", or the first Redo would have
    // nothing to bring back. The second Redo finds no newer state.
    QTest::newRow("type, undo, redo, redo")
        << QStringList{"ka", "u", "y", "y"} << QStringList{"a", "", "a", "a"};
    // The ring holds "" and "a" when "r" comes with "ab" on screen. Had Undo stopped at "ab"
    // first, the user would see a step without effect.
    QTest::newRow("a snapshot of an unchanged text records nothing: the first undo goes back")
        << QStringList{"ka", "kb", "r", "u", "u"} << QStringList{"a", "ab", "ab", "a", ""};
    QTest::newRow("redo with nothing undone")
        << QStringList{"ka", "kb", "y"} << QStringList{"a", "ab", "ab"};
    QTest::newRow("undo, undo, redo, undo")
        << QStringList{"ka", "kb", "kc", "u", "u", "y", "u"}
        << QStringList{"a", "ab", "abc", "ab", "a", "ab", "a"};
    QTest::newRow("redo back to the present state, then no further")
        << QStringList{"ka", "kb", "u", "u", "y", "y", "y"}
        << QStringList{"a", "ab", "a", "", "a", "ab", "ab"};
    // The key pressed at "a" starts a new line of states from there: "ab" is given up, and Redo
    // must not put it over "ax".
    QTest::newRow("typing after undo ends the undo; redo does nothing")
        << QStringList{"ka", "kb", "u", "kx", "y"} << QStringList{"a", "ab", "a", "ax", "ax"};
    // Only "file" was recorded, so the empty article stands for the place before the first
    // snapshot. A second Undo stays there, and one Redo is enough to return.
    QTest::newRow("open, then undo goes to the empty article before it, and stops there")
        << QStringList{"sfile", "r", "u", "u", "y"}
        << QStringList{"file", "file", "", "", "file"};
    // The snapshots on both sides of the change hold "big" and "{big|large}". The second equals
    // the present text, so a single Undo must already reach "big".
    QTest::newRow("write-back then one undo")
        << QStringList{"sbig", "r", "s{big|large}", "r", "u", "y"}
        << QStringList{"big", "big", "{big|large}", "{big|large}", "big", "{big|large}"};
    QTest::newRow("an empty oldest snapshot is not shown twice")
        << QStringList{"ka", "u", "u", "y"} << QStringList{"a", "", "", "a"};
    // After Redo the ring already holds "ab", and the next key takes a snapshot of "ab" again. The
    // two Undos must show "ab" and "a", not "ab" twice.
    QTest::newRow("redo back to the newest state, then typing: no undo repeats a state")
        << QStringList{"ka", "kb", "u", "y", "kc", "u", "u"}
        << QStringList{"a", "ab", "a", "ab", "abc", "ab", "a"};
    QTest::newRow("a snapshot during an undo ends it; redo then does nothing")
        << QStringList{"ka", "kb", "u", "r", "y"} << QStringList{"a", "ab", "a", "a", "a"};
}

void TestUndo::sequences()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, shown);
    UndoRing ring;
    // The longest row has 7 steps, so 100 slots are never used up here; hundredthUndoDoesNothing
    // covers the ring when it is full.
    QVERIFY(ring.InitUndoRing(100));
    FakeEditor editor;
    runSteps(ring, editor, steps, shown);
}

void TestUndo::restoresColoursScrollAndSelection()
{
    UndoRing ring;
    QVERIFY(ring.InitUndoRing(100));
    FakeEditor editor;
    // The run {3, 5} covers the token "{c|d}", which starts at position 3 and is 5 characters
    // long. The selection below covers the same characters.
    editor.content = {QStringLiteral("ab {c|d}\r\nx"), {{3, 5, 0x1d8b07}}};
    editor.firstLine = 4;
    editor.start = 3;
    editor.length = 5;
    QVERIFY(ring.RecordSnapshot(editor));
    const ArticleContent before = editor.content;

    // This state is never recorded by the test. Undo has to save it with its scroll position and
    // selection, which the Redo below brings back.
    editor.content = {QStringLiteral("changed"), {}};
    editor.firstLine = 0;
    editor.start = 1;
    editor.length = 2;
    QVERIFY(ring.RestoreSnapshot(editor, true));
    QCOMPARE(editor.content, before);
    QCOMPARE(editor.firstLine, 4);
    QCOMPARE(editor.start, qsizetype(3));
    // The ring gives the selection back at full length. In the main window it collapses to its
    // start, as the window's own test expects.
    QCOMPARE(editor.length, qsizetype(5));

    QVERIFY(ring.RestoreSnapshot(editor, false));
    QCOMPARE(editor.content.text, QStringLiteral("changed"));
    QCOMPARE(editor.firstLine, 0);
    QCOMPARE(editor.start, qsizetype(1));
    QCOMPARE(editor.length, qsizetype(2));
}

void TestUndo::hundredthUndoDoesNothing()
{
    UndoRing ring;
    QVERIFY(ring.InitUndoRing(100));
    FakeEditor editor;
    // 150 key presses: the ring keeps the last 100 states, the oldest one being overwritten
    // by the present state at the first Undo.
    for (int i = 0; i < 150; ++i) {
        // The snapshot before press i holds the number i - 1. After 150 presses the last 100
        // snapshots hold 49 to 148, and the first Undo puts 149 in place of 49.
        QVERIFY(ring.RecordSnapshot(editor));
        editor.content.text = QString::number(i);
    }
    for (int i = 1; i <= 99; ++i) {
        QVERIFY(ring.RestoreSnapshot(editor, true));
        // The first Undo shows 148 and the 99th shows 50, the oldest state left.
        QCOMPARE(editor.content.text, QString::number(149 - i));
    }
    QCOMPARE(ring.undoDepth(), 100);
    // The hundredth Undo succeeds without a change; going on round the ring would show the newest
    // state as if it were the oldest.
    QVERIFY(ring.RestoreSnapshot(editor, true));
    QCOMPARE(editor.content.text, QString::number(50));
    // 99 Redos lead from 50 back to 149, and one more changes nothing.
    for (int i = 1; i <= 99; ++i)
        QVERIFY(ring.RestoreSnapshot(editor, false));
    QCOMPARE(editor.content.text, QString::number(149));
    QVERIFY(ring.RestoreSnapshot(editor, false));
    QCOMPARE(editor.content.text, QString::number(149));
    // Back at the newest state the depth is 1 and not 0, because the ring still holds the present
    // state that the first Undo saved. It is 0 while no Undo has been made.
    QCOMPARE(ring.undoDepth(), 1);
    QCOMPARE(ring.redoCount(), 0);
}

void TestUndo::failedSaveChangesNothing()
{
    UndoRing ring;
    QVERIFY(ring.InitUndoRing(3));
    FakeEditor editor;
    QVERIFY(ring.RecordSnapshot(editor));
    editor.failSave = true;
    editor.content.text = QStringLiteral("typed");
    QVERIFY(!ring.RecordSnapshot(editor));
    // The first snapshot moved the index to 1 and the failed one must leave it there, or a later
    // Undo would meet a slot that was not filled.
    QCOMPARE(ring.writeIndex(), 1);
    editor.content.text = QStringLiteral("now");
    // Undo cannot keep the present state for Redo: it refuses instead of losing it.
    QVERIFY(!ring.RestoreSnapshot(editor, true));
    QCOMPARE(editor.content.text, QStringLiteral("now"));
    QCOMPARE(ring.undoDepth(), 0);

    UndoRing unset;
    QVERIFY(!unset.RecordSnapshot(editor));
    QVERIFY(!unset.RestoreSnapshot(editor, true));
    // A ring needs at least one slot; a size of 0 is refused.
    QVERIFY(!unset.InitUndoRing(0));
}

void TestUndo::keyCanChangeText_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("changes");
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    QTest::newRow("letter") << int(Qt::Key_A) << none << true;
    QTest::newRow("capital") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << true;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << none << true;
    QTest::newRow("Enter") << int(Qt::Key_Return) << none << true;
    // Modifier keys pressed alone type nothing. Counting them as changes would cost a snapshot at
    // the start of each shortcut.
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl alone") << int(Qt::Key_Control) << none << false;
    QTest::newRow("AltGr alone") << int(Qt::Key_AltGr) << none << false;
    QTest::newRow("Caps Lock") << int(Qt::Key_CapsLock) << none << false;
    QTest::newRow("Home") << int(Qt::Key_Home) << none << false;
    QTest::newRow("Ctrl+End") << int(Qt::Key_End) << ctrl << false;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << none << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << none << false;
    QTest::newRow("F1") << int(Qt::Key_F1) << none << false;
    QTest::newRow("F12") << int(Qt::Key_F12) << none << false;
    // F18 is the exception among the function keys listed here, since it pastes.
    QTest::newRow("Paste key F18") << int(Qt::Key_F18) << none << true;
    // Insert depends on its modifier: alone or with Ctrl it leaves the text as it is, with Shift
    // it pastes.
    QTest::newRow("Insert") << int(Qt::Key_Insert) << none << false;
    QTest::newRow("Ctrl+Insert copies") << int(Qt::Key_Insert) << ctrl << false;
    QTest::newRow("Shift+Insert pastes") << int(Qt::Key_Insert) << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
    // A snapshot during an undo ends it, as the last row of sequences_data shows, so a snapshot
    // taken for these keys would cut off the Redo that may follow.
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << false;
    QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << (ctrl | Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl << false;
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << false;
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << true;
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << true;
    QTest::newRow("Ctrl+Backspace") << int(Qt::Key_Backspace) << ctrl << true;
    QTest::newRow("Ctrl+Delete") << int(Qt::Key_Delete) << ctrl << true;
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << ctrl << true;
    // Windows reports AltGr as Ctrl+Alt, and AltGr types characters on many layouts, so Ctrl
    // together with Alt must not be taken for a shortcut.
    QTest::newRow("AltGr as Ctrl+Alt types") << int(Qt::Key_Q) << (ctrl | Qt::AltModifier) << true;
    QTest::newRow("Ctrl with a keypad digit types") << int(Qt::Key_1) << (ctrl | Qt::KeypadModifier) << true;
}

void TestUndo::keyCanChangeText()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, changes);
    QCOMPARE(KeyCanChangeText(key, modifiers), changes);
}

void TestUndo::snapshotStreams_data()
{
    // A null text stands for "the stream's own bytes show, marker first".
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("coloured");
    // The é checks that text beyond ASCII survives. It is one character, so the token "{a|b}"
    // starts at 2 and the run {2, 5} covers it.
    const QByteArray ours =
        SerialiseArticleContent({QStringLiteral("é {a|b}\r\n"), {{2, 5, 0x1d8b07}}});
    QTest::newRow("nominal: our format") << ours << QStringLiteral("é {a|b}\r\n") << true;
    // QStringLiteral("") is empty but not null, so this row compares the text with an empty one.
    // The rows with QString() are null and take the marker check instead.
    QTest::newRow("empty stream: empty article") << QByteArray() << QStringLiteral("") << false;
    QTest::newRow("other bytes: plain text") << QByteArray("plain") << QStringLiteral("plain") << false;
    QTest::newRow("robustness: cut short") << ours.left(ours.size() - 3) << QString() << false;
    // Eight bytes of 0x7f after the marker ask for far more runs than the stream can hold. The
    // count must be checked against the bytes present before it is used; the stream then reads as
    // plain text.
    QTest::newRow("robustness: run count beyond the stream")
        << SnapshotContent::Marker + QByteArray(8, '\x7f') << QString() << false;
}

void TestUndo::snapshotStreams()
{
    QFETCH(QByteArray, stream);
    QFETCH(QString, text);
    QFETCH(bool, coloured);
    // Reading never fails as such: a stream that cannot be taken as our format comes back as text
    // without colours.
    const ArticleContent content = SnapshotContent::fromStream(stream).read();
    if (text.isNull())
        QVERIFY(content.text.startsWith(QString::fromLatin1(SnapshotContent::Marker)));
    else
        QCOMPARE(content.text, text);
    QCOMPARE(!content.colours.empty(), coloured);
    // Writing the content again must give the same bytes, so nothing was lost or added on the way
    // through.
    if (coloured)
        QCOMPARE(SnapshotContent::fromArticle(content).toStream(), stream);
}

void TestUndo::textDifference_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<qsizetype>("removed");
    // The texts share "ab" in front and "cd" behind, so nothing is removed and "X" goes in at 2.
    QTest::newRow("typed in the middle") << "abcd" << "abXcd" << qsizetype(2) << qsizetype(0);
    QTest::newRow("deleted") << "abcd" << "ad" << qsizetype(1) << qsizetype(2);
    QTest::newRow("same") << "abcd" << "abcd" << qsizetype(4) << qsizetype(0);
    QTest::newRow("all new") << "abc" << "xyz" << qsizetype(0) << qsizetype(3);
    // The four shared letters all count for the front. Those at the end may not be counted a
    // second time, or the removed length would fall below 0.
    QTest::newRow("repeated letters") << "aaaa" << "aaaaa" << qsizetype(4) << qsizetype(0);
    // The texts share "a" and CR, but a start at 2 would cut between CR and LF. It moves back to
    // 1, so both characters are removed and a lone CR is inserted.
    QTest::newRow("break kept whole at the start") << "a\r\nb" << "a\rb" << qsizetype(1) << qsizetype(2);
    // Here LF and "b" are shared at the end. Keeping that LF would split the break, so the shared
    // end shrinks to "b" and CR LF is removed whole.
    QTest::newRow("break kept whole at the end") << "a\r\nb" << "a\nb" << qsizetype(1) << qsizetype(2);
    // CR is at 3000 and LF at 3001, where the "Z" goes. The shared front ends between them, so the
    // start moves back to 3000 and 2 characters are removed.
    const QString longText = QString(3000, u'x') + QStringLiteral("\r\n") + QString(3000, u'y');
    QTest::newRow("long text, one change")
        << longText << QString(longText).replace(3001, 1, QStringLiteral("Z")) << qsizetype(3000) << qsizetype(2);
}

void TestUndo::textDifference()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(qsizetype, start);
    QFETCH(qsizetype, removed);
    const TextDifference diff = FindTextDifference(from, to);
    QCOMPARE(diff.start, start);
    QCOMPARE(diff.removed, removed);
    // The values above fix where the change lies; this check shows that applying it really gives
    // the second text, which FakeEditor's loadContent depends on.
    QCOMPARE(QString(from).replace(diff.start, diff.removed, diff.inserted), to);
}

// No application object is needed, since the editor is in memory and no window or event loop takes
// part.
QTEST_APPLESS_MAIN(TestUndo)
#include "tst_undo.moc"
