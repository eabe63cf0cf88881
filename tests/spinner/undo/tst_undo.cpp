// The undo ring's slot arithmetic, its storage in shared pieces, its snapshot format and
// the text difference used to restore a snapshot without resetting the whole editor.
#include "BlockCompressor.h"
#include "ChunkedTable.h"
#include "ColourDiff.h"
#include "KeyCanChangeText.h"
#include "SnapshotContent.h"
#include "SnapshotTracker.h"
#include "TextDifference.h"
#include "UndoEditor.h"
#include "SharedBlock.h"
#include "UndoRing.h"

#include <QTest>

#include <random>

namespace {

// An editor in memory. A load applies only the difference, as the real surface does, so
// the tests check that the difference rebuilds the snapshot's text.
class FakeEditor : public UndoEditor {
public:
    ArticleContent content;
    int firstLine = 0;
    qsizetype start = 0;
    qsizetype length = 0;
    int updateDepth = 0;
    bool failSave = false;
    // Saves as the real editor does, over the copy of a neighbouring slot the ring hands in,
    // instead of a content of its own.
    bool saveOverNeighbour = false;
    // Follows the edits, as the real editor does, so that saves, loads and comparisons
    // look only at what changed.
    std::optional<SnapshotTracker> tracker;

    bool saveContent(SnapshotContent& into) override
    {
        if (failSave)
            return false;
        if (tracker)
            tracker->save(into, content.text, content.colours);
        else if (saveOverNeighbour)
            into.storeArticle(content.text, content.colours);
        else
            into = SnapshotContent::fromArticle(content);
        return true;
    }
    bool loadContent(const SnapshotContent& from) override
    {
        if (tracker) {
            const TextDifference diff = tracker->differenceTo(from, content.text);
            // The surface's colours follow its text edits.
            content.text.replace(diff.start, diff.removed, diff.inserted);
            SpliceColourRuns(content.colours, diff.start, diff.removed, {}, diff.inserted.size());
            tracker->noteTextEdit(diff.start, diff.removed, diff.inserted.size());
            // Colours as the surface gives them: a stretch, or all.
            if (const auto stretch = tracker->colourStretch(from, content.text.size())) {
                const auto [first, last] = *stretch;
                const ColourRuns inside = NormalisedColourRuns(
                    ColourRunsIn(from.sharedColours().store()->runsIn(first, last), first, last), last);
                SpliceColourRuns(content.colours, first, last - first, inside, last - first);
                tracker->noteRecolour(first, last);
            } else {
                content.colours = from.colours();
                tracker->noteRecolour(0, content.text.size());
            }
            const bool loaded = tracker->shows(from, content.text);
            if (loaded)
                tracker->matched(from);
            else
                tracker->forget();
            return loaded;
        }
        const ArticleContent target = from.read();
        const TextDifference diff = FindTextDifference(content.text, target.text);
        content.text.replace(diff.start, diff.removed, diff.inserted);
        content.colours = target.colours;
        return content.text == target.text;
    }
    bool shows(const SnapshotContent& from) const override
    {
        return tracker ? tracker->shows(from, content.text) : from.read().text == content.text;
    }
    int firstVisibleLine() const override { return firstLine; }
    void scrollLines(int lines) override { firstLine += lines; }
    qsizetype selStart() const override { return start; }
    qsizetype selLength() const override { return length; }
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
    QCOMPARE(steps.size(), shown.size());
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QString& step = steps[i];
        const QChar op = step[0];
        if (op == u'k') {
            QVERIFY(ring.RecordSnapshot(editor));
            editor.content.text += step.mid(1);
            editor.content.colours = {{0, editor.content.text.size(), 0xff}};
            editor.start = editor.content.text.size();
        } else if (op == u'r') {
            QVERIFY(ring.RecordSnapshot(editor));
        } else if (op == u's') {
            editor.content.text = step.mid(1);
        } else {
            QVERIFY(ring.RestoreSnapshot(editor, op == u'u'));
        }
        QVERIFY2(editor.content.text == shown[i],
                 qPrintable(QStringLiteral("step %1 (%2): got \"%3\", expected \"%4\"")
                                .arg(i).arg(step, editor.content.text, shown[i])));
        QCOMPARE(editor.updateDepth, 0);
    }
}

// Everything a slot keeps, as the editor shows it.
struct EditorState {
    ArticleContent content;
    int firstLine = 0;
    qsizetype start = 0;
    qsizetype length = 0;
    friend bool operator==(const EditorState&, const EditorState&) = default;
};

EditorState stateOf(const FakeEditor& editor)
{
    return {editor.content, editor.firstLine, editor.start, editor.length};
}

// The ring's rules on a whole copy of the editor per slot: what the shared pieces must
// give back. A step that changes nothing gives no state. A text equal to the newest
// snapshot's is not recorded again.
class CopyPerSlotRing {
public:
    explicit CopyPerSlotRing(int capacity) : m_slots(size_t(capacity)) {}

    void record(const EditorState& present)
    {
        const int n = int(m_slots.size());
        const bool repeatsNewest = m_written > 0
            && m_slots[size_t((m_write + n - 1) % n)].content.text == present.content.text;
        if (!repeatsNewest) {
            m_slots[size_t(m_write)] = present;
            m_write = (m_write + 1) % n;
            m_written = std::min(m_written + 1, n);
        }
        m_depth = m_redo = 0;
    }
    std::optional<EditorState> undo(const EditorState& present)
    {
        if (m_depth == 0) {
            record(present);
            m_depth = 1;
        }
        // Past the oldest snapshot lies the empty article, and nothing before that.
        const bool older = m_depth < m_written
            || (m_depth == m_written && !present.content.text.isEmpty());
        if (m_redo > 0)
            --m_redo;
        else if (m_depth == int(m_slots.size()) || !older)
            return std::nullopt;
        else
            ++m_depth;
        return shown();
    }
    std::optional<EditorState> redo()
    {
        if (m_depth == 0)
            return std::nullopt;
        if (m_depth - 1 == m_redo) {
            m_depth = 1;
            m_redo = 0;
            return std::nullopt;
        }
        ++m_redo;
        return shown();
    }

private:
    EditorState shown() const
    {
        const int n = int(m_slots.size());
        return m_slots[size_t(((m_write - m_depth + m_redo) % n + n) % n)];
    }

    std::vector<EditorState> m_slots;
    int m_written = 0;
    int m_write = 0;
    int m_depth = 0;
    int m_redo = 0;
};

// Random edits of an article whose colours follow the text as the highlighter's would:
// runs move with the edits, and now and then a stretch is coloured anew.
class RandomEdits {
public:
    explicit RandomEdits(unsigned seed) : m_gen(seed) {}

    // Told of every edit, as an editor's tracker is. The surface keeps its colourings
    // normalised (no black runs), and so do the edits then.
    SnapshotTracker* tracker = nullptr;

    int below(int n) { return int(m_gen() % unsigned(n)); }

    QString letters(qsizetype count)
    {
        // Braces and breaks as typed; é fits one byte, € and the emoji do not.
        static const QString alphabet = QStringLiteral("abc {|}\r\n\u00e9\u20ac") + QString::fromUtf16(u"\U0001F600");
        QString text;
        for (qsizetype i = 0; i < count; ++i)
            text += alphabet[below(int(alphabet.size()))];
        return text;
    }

    // A coloured article of about size characters: a run every few characters.
    ArticleContent article(qsizetype size)
    {
        ArticleContent content{letters(size), {}};
        for (qsizetype at = 0; at + 4 < size; at += 4 + below(12))
            content.colours.push_back({at, 1 + below(3), quint32(1 + below(5))});
        return content;
    }

    void replace(ArticleContent& content, qsizetype at, qsizetype removed, const QString& inserted)
    {
        content.text.replace(at, removed, inserted);
        if (tracker)
            tracker->noteTextEdit(at, removed, inserted.size());
        const ColourRuns colour = normalised({{at, inserted.size(), quint32(below(4))}});
        SpliceColourRuns(content.colours, at, removed, inserted.isEmpty() ? ColourRuns{} : colour,
                         inserted.size());
    }

    // One edit: a few letters typed, a few deleted, a long paste, a long cut, or a stretch
    // coloured anew without a text change.
    void edit(ArticleContent& content)
    {
        const qsizetype size = content.text.size();
        const qsizetype at = below(int(size + 1));
        const int kind = below(10);
        if (kind < 5) {
            replace(content, at, 0, letters(1 + below(3)));
        } else if (kind < 7) {
            replace(content, at, std::min<qsizetype>(size - at, 1 + below(4)), {});
        } else if (kind == 7) {
            replace(content, at, 0, letters(below(3) * 20000 + below(50)));
        } else if (kind == 8) {
            replace(content, at, std::min<qsizetype>(size - at, below(40000)), {});
        } else if (at < size) {
            const qsizetype length = std::min<qsizetype>(size - at, 1 + below(30000));
            SpliceColourRuns(content.colours, at, length, normalised({{at, length, quint32(below(6))}}),
                             length);
            if (tracker)
                tracker->noteRecolour(at, at + length);
        }
    }

private:
    ColourRuns normalised(const ColourRuns& runs) const
    {
        return tracker ? NormalisedColourRuns(runs) : runs;
    }

    std::mt19937 m_gen;
};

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
    void restoresWhatACopyPerSlotRingRestores_data();
    void restoresWhatACopyPerSlotRingRestores();
    void chunkedTableFollowsAPlainVector_data();
    void chunkedTableFollowsAPlainVector();
    void compressorLetsFewBlocksWait();
    void keystrokesShareTheArticle_data();
    void keystrokesShareTheArticle();
    void storedArticleComesBackExactly_data();
    void storedArticleComesBackExactly();
    void snapshotStreams_data();
    void snapshotStreams();
    void textDifference_data();
    void textDifference();
};

void TestUndo::sequences_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("type, undo, redo, redo")
        << QStringList{"ka", "u", "y", "y"} << QStringList{"a", "", "a", "a"};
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
    QTest::newRow("typing after undo ends the undo; redo does nothing")
        << QStringList{"ka", "kb", "u", "kx", "y"} << QStringList{"a", "ab", "a", "ax", "ax"};
    QTest::newRow("open, then undo goes to the empty article before it, and stops there")
        << QStringList{"sfile", "r", "u", "u", "y"}
        << QStringList{"file", "file", "", "", "file"};
    QTest::newRow("write-back then one undo")
        << QStringList{"sbig", "r", "s{big|large}", "r", "u", "y"}
        << QStringList{"big", "big", "{big|large}", "{big|large}", "big", "{big|large}"};
    QTest::newRow("an empty oldest snapshot is not shown twice")
        << QStringList{"ka", "u", "u", "y"} << QStringList{"a", "", "", "a"};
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
    QVERIFY(ring.InitUndoRing(100));
    FakeEditor editor;
    runSteps(ring, editor, steps, shown);
}

void TestUndo::restoresColoursScrollAndSelection()
{
    UndoRing ring;
    QVERIFY(ring.InitUndoRing(100));
    FakeEditor editor;
    editor.content = {QStringLiteral("ab {c|d}\r\nx"), {{3, 5, 0x1d8b07}}};
    editor.firstLine = 4;
    editor.start = 3;
    editor.length = 5;
    QVERIFY(ring.RecordSnapshot(editor));
    const ArticleContent before = editor.content;

    editor.content = {QStringLiteral("changed"), {}};
    editor.firstLine = 0;
    editor.start = 1;
    editor.length = 2;
    QVERIFY(ring.RestoreSnapshot(editor, true));
    QCOMPARE(editor.content, before);
    QCOMPARE(editor.firstLine, 4);
    QCOMPARE(editor.start, qsizetype(3));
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
        QVERIFY(ring.RecordSnapshot(editor));
        editor.content.text = QString::number(i);
    }
    for (int i = 1; i <= 99; ++i) {
        QVERIFY(ring.RestoreSnapshot(editor, true));
        QCOMPARE(editor.content.text, QString::number(149 - i));
    }
    QCOMPARE(ring.undoDepth(), 100);
    QVERIFY(ring.RestoreSnapshot(editor, true));
    QCOMPARE(editor.content.text, QString::number(50));
    for (int i = 1; i <= 99; ++i)
        QVERIFY(ring.RestoreSnapshot(editor, false));
    QCOMPARE(editor.content.text, QString::number(149));
    QVERIFY(ring.RestoreSnapshot(editor, false));
    QCOMPARE(editor.content.text, QString::number(149));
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
    QCOMPARE(ring.writeIndex(), 1);
    editor.content.text = QStringLiteral("now");
    // Undo cannot keep the present state for Redo: it refuses instead of losing it.
    QVERIFY(!ring.RestoreSnapshot(editor, true));
    QCOMPARE(editor.content.text, QStringLiteral("now"));
    QCOMPARE(ring.undoDepth(), 0);

    UndoRing unset;
    QVERIFY(!unset.RecordSnapshot(editor));
    QVERIFY(!unset.RestoreSnapshot(editor, true));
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
    QTest::newRow("Paste key F18") << int(Qt::Key_F18) << none << true;
    QTest::newRow("Insert") << int(Qt::Key_Insert) << none << false;
    QTest::newRow("Ctrl+Insert copies") << int(Qt::Key_Insert) << ctrl << false;
    QTest::newRow("Shift+Insert pastes") << int(Qt::Key_Insert) << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << false;
    QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << (ctrl | Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl << false;
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << false;
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << true;
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << true;
    QTest::newRow("Ctrl+Backspace") << int(Qt::Key_Backspace) << ctrl << true;
    QTest::newRow("Ctrl+Delete") << int(Qt::Key_Delete) << ctrl << true;
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << ctrl << true;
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

void TestUndo::restoresWhatACopyPerSlotRingRestores_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<bool>("saveOverNeighbour");
    QTest::addColumn<bool>("tracked");
    QTest::newRow("100 slots, long article, wrap-around") << 1u << 100 << qsizetype(150000) << true << false;
    QTest::newRow("100 slots, starting empty") << 2u << 100 << qsizetype(0) << true << false;
    QTest::newRow("3 slots, long article") << 3u << 3 << qsizetype(100000) << true << false;
    QTest::newRow("7 slots, short article") << 4u << 7 << qsizetype(300) << true << false;
    QTest::newRow("1 slot") << 5u << 1 << qsizetype(70000) << true << false;
    QTest::newRow("contents made whole by the editor") << 6u << 5 << qsizetype(80000) << false << false;
    // The editor follows its edits and compares and stores only what changed since the
    // snapshot it matched last.
    QTest::newRow("edits followed, 100 slots, long article, wrap-around")
        << 7u << 100 << qsizetype(150000) << true << true;
    QTest::newRow("edits followed, 100 slots, starting empty") << 8u << 100 << qsizetype(0) << true << true;
    QTest::newRow("edits followed, 3 slots, long article") << 9u << 3 << qsizetype(100000) << true << true;
    QTest::newRow("edits followed, 7 slots, short article") << 10u << 7 << qsizetype(300) << true << true;
    QTest::newRow("edits followed, 1 slot") << 11u << 1 << qsizetype(70000) << true << true;
}

// Random keystrokes, pastes, cuts, colour changes, snapshots, edits without a snapshot,
// selection and scroll changes, Undo and Redo: after every step the editor must show what
// a ring keeping a whole copy per slot shows.
void TestUndo::restoresWhatACopyPerSlotRingRestores()
{
    QFETCH(unsigned, seed);
    QFETCH(int, capacity);
    QFETCH(qsizetype, size);
    QFETCH(bool, saveOverNeighbour);
    QFETCH(bool, tracked);
    RandomEdits random(seed);
    UndoRing ring;
    QVERIFY(ring.InitUndoRing(capacity));
    CopyPerSlotRing model(capacity);
    FakeEditor editor;
    editor.saveOverNeighbour = saveOverNeighbour;
    editor.content = random.article(size);
    if (tracked) {
        editor.tracker.emplace();
        random.tracker = &*editor.tracker;
    }

    for (int step = 0; step < 600; ++step) {
        // Now and then every snapshot so far is compressed, so that restores read packed
        // pieces as well as fresh ones.
        if (step % 100 == 50)
            ring.waitForCompression();
        const int kind = random.below(20);
        if (kind < 8) { // a key press: its snapshot, then the edit
            model.record(stateOf(editor));
            QVERIFY(ring.RecordSnapshot(editor));
            random.edit(editor.content);
        } else if (kind < 10) { // a snapshot from outside, or an edit that records none
            if (kind == 8) {
                model.record(stateOf(editor));
                QVERIFY(ring.RecordSnapshot(editor));
            } else {
                random.edit(editor.content);
            }
        } else if (kind < 12) {
            editor.firstLine = random.below(50);
            editor.start = random.below(int(editor.content.text.size() + 1));
            editor.length = random.below(5);
        } else {
            const bool undo = kind < 17;
            const EditorState before = stateOf(editor);
            const std::optional<EditorState> expected = undo ? model.undo(before) : model.redo();
            QVERIFY(ring.RestoreSnapshot(editor, undo));
            const EditorState shown = stateOf(editor);
            QVERIFY2(shown == expected.value_or(before),
                     qPrintable(QStringLiteral("step %1 (%2): %3 characters shown, %4 expected")
                                    .arg(step)
                                    .arg(undo ? QStringLiteral("undo") : QStringLiteral("redo"))
                                    .arg(shown.content.text.size())
                                    .arg(expected.value_or(before).content.text.size())));
        }
    }
}

void TestUndo::chunkedTableFollowsAPlainVector_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("longestEdit");
    QTest::newRow("keystrokes") << 1u << 2;
    QTest::newRow("pastes and cuts across chunks") << 2u << 300;
}

// Random replacements in a table of thousands of elements and in a plain vector: the
// elements agree after each, and a copy taken before is left as it was.
void TestUndo::chunkedTableFollowsAPlainVector()
{
    QFETCH(unsigned, seed);
    QFETCH(int, longestEdit);
    std::mt19937 gen(seed);
    auto below = [&](size_t n) { return size_t(gen() % n); };
    ChunkedTable<int> table;
    std::vector<int> model;
    int next = 0;
    auto fresh = [&](size_t count) {
        std::vector<int> items(count);
        for (int& item : items)
            item = next++;
        return items;
    };
    model = fresh(5000);
    table.replace(0, 0, model);
    for (int step = 0; step < 400; ++step) {
        const ChunkedTable<int> before = table;
        const std::vector<int> modelBefore = model;
        const size_t first = below(model.size() + 1);
        const size_t last = first + below(std::min<size_t>(size_t(longestEdit), model.size() - first) + 1);
        const std::vector<int> items = fresh(below(size_t(longestEdit)) + (step % 7 == 0 ? 0 : 1));
        table.replace(first, last, items);
        model.erase(model.begin() + std::ptrdiff_t(first), model.begin() + std::ptrdiff_t(last));
        model.insert(model.begin() + std::ptrdiff_t(first), items.begin(), items.end());
        std::vector<int> got;
        table.forEach([&](int item) { got.push_back(item); });
        QCOMPARE(got, model);
        QCOMPARE(table.size(), model.size());
        if (!model.empty())
            QCOMPARE(table[model.size() / 2], model[model.size() / 2]);
        std::vector<int> kept;
        before.forEach([&](int item) { kept.push_back(item); });
        QCOMPARE(kept, modelBefore);
        // The whole chunks within a weight from either end: as many as fit, no more.
        const auto weight = static_cast<long long>(below(model.size() + 2));
        const auto [leading, leadingWeight] = table.wholeChunksWithin(weight);
        const auto [trailing, trailingWeight] = table.wholeChunksWithinBack(weight);
        QCOMPARE(leadingWeight, (long long)leading);
        QCOMPARE(trailingWeight, (long long)trailing);
        QVERIFY((long long)leading <= weight && (long long)trailing <= weight);
        size_t nextEnd = 0;
        size_t lastStart = table.size();
        for (size_t c = 0; c < table.chunks().size(); ++c) {
            const size_t end = table.chunkStart(c) + table.chunks()[c]->size();
            if (table.chunkStart(c) == leading)
                nextEnd = end;
            if (end == table.size() - trailing)
                lastStart = table.chunkStart(c);
        }
        if (leading < table.size())
            QVERIFY((long long)nextEnd > weight);
        if (trailing < table.size())
            QVERIFY((long long)(table.size() - lastStart) > weight);
    }
    // A keystroke's replacement leaves most chunks shared with the copy taken before it.
    const ChunkedTable<int> before = table;
    table.replace(table.size() / 2, table.size() / 2 + 1, {-1});
    size_t shared = 0;
    for (const auto& chunk : table.chunks())
        shared += size_t(std::count(before.chunks().begin(), before.chunks().end(), chunk));
    QVERIFY2(shared + 3 >= table.chunks().size(), qPrintable(QString::number(shared)));
}

void TestUndo::keystrokesShareTheArticle_data()
{
    QTest::addColumn<QString>("letters");
    QTest::addColumn<bool>("compressed");
    QTest::addColumn<int>("runEvery");
    QTest::newRow("one byte a character") << QStringLiteral("ab {c|d} \u00e9") << false << 8;
    QTest::newRow("beyond one byte") << QStringLiteral("ab {c|d} \u20ac") << false << 8;
    // Once the compressor has caught up, the text of a repetitive article takes a fraction
    // of itself (colour blocks are not compressed: a few runs here, and a hundred bytes of
    // their table a snapshot).
    QTest::newRow("one byte a character, compressed") << QStringLiteral("ab {c|d} \u00e9") << true << 100000;
    QTest::newRow("beyond one byte, compressed") << QStringLiteral("ab {c|d} \u20ac") << true << 100000;
}

// 100 snapshots of an article of a million characters, a letter typed between each two: the
// ring holds about one copy of the article, not a hundred.
void TestUndo::keystrokesShareTheArticle()
{
    QFETCH(QString, letters);
    QFETCH(bool, compressed);
    QFETCH(int, runEvery);
    UndoRing ring;
    QVERIFY(ring.InitUndoRing(100));
    FakeEditor editor;
    editor.saveOverNeighbour = true;
    editor.content.text = letters.repeated(1000000 / letters.size());
    for (qsizetype at = 0; at < editor.content.text.size(); at += runEvery)
        editor.content.colours.push_back({at, 3, 0x1d8b07});
    const qsizetype article = editor.content.text.size() * qsizetype(sizeof(QChar))
        + qsizetype(editor.content.colours.size() * sizeof(ColourRun));
    std::mt19937 gen(9);
    for (int i = 0; i < 100; ++i) {
        QVERIFY(ring.RecordSnapshot(editor));
        const qsizetype at = qsizetype(gen() % quint32(editor.content.text.size()));
        editor.content.text.insert(at, u'x');
        SpliceColourRuns(editor.content.colours, at, 0, {}, 1);
    }
    if (compressed)
        ring.waitForCompression();
    QVERIFY2(ring.memoryBytes() < (compressed ? article / 4 : article * 2),
             qPrintable(QStringLiteral("%1 bytes held for an article of %2").arg(ring.memoryBytes()).arg(article)));
}

// A keystroke's block waits uncompressed while the waiting blocks hold little, blocks no
// one holds any more count for nothing, and every block waiting is compressed when asked.
void TestUndo::compressorLetsFewBlocksWait()
{
    BlockCompressor compressor;
    auto makeBlocks = [](int count) {
        std::vector<std::shared_ptr<SharedBlock>> blocks;
        for (int i = 0; i < count; ++i)
            blocks.push_back(std::make_shared<SharedBlock>(QByteArray(64 * 1024, char('a' + i % 26))));
        return blocks;
    };
    auto weak = [](const std::vector<std::shared_ptr<SharedBlock>>& blocks) {
        return std::vector<std::weak_ptr<SharedBlock>>(blocks.begin(), blocks.end());
    };
    const std::vector<std::shared_ptr<SharedBlock>> kept = makeBlocks(4);
    std::vector<std::shared_ptr<SharedBlock>> released = makeBlocks(2 * int(BlockCompressor::WaitingBytes / (64 * 1024)));
    const std::vector<std::weak_ptr<SharedBlock>> releasedWeak = weak(released);
    released.clear();
    compressor.add(releasedWeak);
    compressor.add(weak(kept));
    for (const std::shared_ptr<SharedBlock>& block : kept)
        QVERIFY(!block->isCompressed());
    compressor.waitUntilIdle();
    for (const std::shared_ptr<SharedBlock>& block : kept)
        QVERIFY(block->isCompressed());
}

void TestUndo::storedArticleComesBackExactly_data()
{
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("text");
    QTest::addColumn<ColourRuns>("colours");
    const QString longText = QString(100000, u'a');
    QTest::newRow("empty") << longText << QString() << ColourRuns{};
    QTest::newRow("runs out of order") << QString() << QStringLiteral("abcdef")
                                       << ColourRuns{{4, 2, 1}, {0, 2, 2}};
    QTest::newRow("runs far beyond the text") << QString() << QStringLiteral("ab")
                                              << ColourRuns{{0, 1, 3}, {qsizetype(5) << 32, 7, 4}};
    QTest::newRow("empty and black runs kept") << QStringLiteral("x") << QStringLiteral("abc")
                                               << ColourRuns{{0, 0, 5}, {1, 1, 0}, {2, 1, 0}};
    QTest::newRow("long text shrunk to a short one") << longText << QStringLiteral("a\r\nb")
                                                     << ColourRuns{{0, 4, 9}};
    QTest::newRow("short text grown to a long one") << QStringLiteral("a") << longText + QStringLiteral("\u20ac")
                                                    << ColourRuns{{99999, 2, 9}};
}

// Stored over a content holding another article, text and colours come back as given.
void TestUndo::storedArticleComesBackExactly()
{
    QFETCH(QString, previous);
    QFETCH(QString, text);
    QFETCH(ColourRuns, colours);
    SnapshotContent content = SnapshotContent::fromArticle({previous, {{0, 1, 7}}});
    content.storeArticle(text, colours);
    QVERIFY(content.holdsArticle());
    const ArticleContent expected{text, colours};
    QCOMPARE(content.read(), expected);
}

void TestUndo::snapshotStreams_data()
{
    // A null text stands for "the stream's own bytes show, marker first".
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("coloured");
    const QByteArray ours =
        SerialiseArticleContent({QStringLiteral("é {a|b}\r\n"), {{2, 5, 0x1d8b07}}});
    QTest::newRow("nominal: our format") << ours << QStringLiteral("é {a|b}\r\n") << true;
    QTest::newRow("empty stream: empty article") << QByteArray() << QStringLiteral("") << false;
    QTest::newRow("other bytes: plain text") << QByteArray("plain") << QStringLiteral("plain") << false;
    QTest::newRow("robustness: cut short") << ours.left(ours.size() - 3) << QString() << false;
    QTest::newRow("robustness: run count beyond the stream")
        << SnapshotContent::Marker + QByteArray(8, '\x7f') << QString() << false;
}

void TestUndo::snapshotStreams()
{
    QFETCH(QByteArray, stream);
    QFETCH(QString, text);
    QFETCH(bool, coloured);
    const ArticleContent content = SnapshotContent::fromStream(stream).read();
    if (text.isNull())
        QVERIFY(content.text.startsWith(QString::fromLatin1(SnapshotContent::Marker)));
    else
        QCOMPARE(content.text, text);
    QCOMPARE(!content.colours.empty(), coloured);
    if (coloured)
        QCOMPARE(SnapshotContent::fromArticle(content).toStream(), stream);
}

void TestUndo::textDifference_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<qsizetype>("removed");
    QTest::newRow("typed in the middle") << "abcd" << "abXcd" << qsizetype(2) << qsizetype(0);
    QTest::newRow("deleted") << "abcd" << "ad" << qsizetype(1) << qsizetype(2);
    QTest::newRow("same") << "abcd" << "abcd" << qsizetype(4) << qsizetype(0);
    QTest::newRow("all new") << "abc" << "xyz" << qsizetype(0) << qsizetype(3);
    QTest::newRow("repeated letters") << "aaaa" << "aaaaa" << qsizetype(4) << qsizetype(0);
    QTest::newRow("break kept whole at the start") << "a\r\nb" << "a\rb" << qsizetype(1) << qsizetype(2);
    QTest::newRow("break kept whole at the end") << "a\r\nb" << "a\nb" << qsizetype(1) << qsizetype(2);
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
    QCOMPARE(QString(from).replace(diff.start, diff.removed, diff.inserted), to);
}

QTEST_APPLESS_MAIN(TestUndo)
#include "tst_undo.moc"
