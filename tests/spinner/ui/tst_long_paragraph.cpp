// A one-line article of many thousand characters, which the editor shows cut into pieces:
// keys, pastes and Undo act on the article as if there were no cut.
#include "tst_editing_fixture.h"
#include "tst_painted_colours.h"

#include "ParagraphSplitter.h"
#include "PlainTextArticleSurface.h"

#include "TokenHighlighter.h"

#include <QAction>
#include <QTextDocument>

#include <random>

namespace {

// One line of about length characters: words of 1 to 9 letters and a blank after each,
// or a single word when blanks is false.
QString oneLine(qsizetype length, bool blanks = true)
{
    static const char* const kWords[] = {"a", "spin", "article", "of", "wordloom", "tokens", "x", "braces", "synonyms"};
    QString text;
    for (int i = 0; text.size() < length; ++i)
        text += blanks ? QString::fromLatin1(kWords[i % std::size(kWords)]) + u' ' : QStringLiteral("word");
    return text;
}

// A surface holding a long line, which its document shows cut.
struct CutLine {
    explicit CutLine(const QString& line) { surface.setText(line); }
    QWidget parent;
    RecordingClipboard clipboard;
    PlainTextArticleSurface surface{clipboard, &parent};
    QPlainTextEdit* edit = surface.widget();
};

// The document position of the first soft separator: the end of the first piece.
int firstCut(QPlainTextEdit* edit) { return edit->document()->firstBlock().length() - 1; }

// Every piece the document shows is within bounds and none is empty.
void verifyPieces(QPlainTextEdit* edit)
{
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        QVERIFY2(block.length() - 1 <= ParagraphSplitter::kLongest, qPrintable(QString::number(block.length())));
        QVERIFY2(block.length() > 1, "an empty piece");
    }
}

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

Key keyNamed(const QString& name)
{
    const Qt::KeyboardModifiers modifiers = (name.contains("C-") ? Qt::ControlModifier : Qt::NoModifier)
        | (name.contains("S-") ? Qt::ShiftModifier : Qt::NoModifier);
    const QString bare = name.section(u'-', -1);
    static const QHash<QString, Qt::Key> keys{{"Left", Qt::Key_Left},         {"Right", Qt::Key_Right},
                                              {"Backspace", Qt::Key_Backspace}, {"Delete", Qt::Key_Delete},
                                              {"x", Qt::Key_X}};
    return {keys.value(bare), modifiers};
}

} // namespace

class TestLongParagraph : public QObject {
    Q_OBJECT
private slots:
    void keysActAsIfNoCut_data();
    void keysActAsIfNoCut();
    void piecesFollowEdits_data();
    void piecesFollowEdits();
    void undoRestoresTextAcrossCuts();
    void randomEditsKeepTextAndColours();
};

void TestLongParagraph::keysActAsIfNoCut_data()
{
    QTest::addColumn<bool>("blanks");
    QTest::addColumn<int>("fromCut"); // where the caret starts: 0 right before the first cut, 1 right after it
    QTest::addColumn<QStringList>("keys");
    const QList<bool> kinds{true, false};
    for (bool blanks : kinds) {
        const char* kind = blanks ? "words" : "one word";
        QTest::addRow("%s: Backspace after the cut", kind) << blanks << 1 << QStringList{"Backspace", "Backspace"};
        QTest::addRow("%s: Backspace before the cut", kind) << blanks << 0 << QStringList{"Backspace"};
        QTest::addRow("%s: Delete before the cut", kind) << blanks << 0 << QStringList{"Delete", "Delete"};
        QTest::addRow("%s: Delete after the cut", kind) << blanks << 1 << QStringList{"Delete"};
        QTest::addRow("%s: Left across", kind) << blanks << 1 << QStringList{"Left", "x", "Left", "Left", "x"};
        QTest::addRow("%s: Right across", kind) << blanks << -1 << QStringList{"Right", "Right", "x", "Right", "x"};
        QTest::addRow("%s: Right from before the cut", kind) << blanks << 0 << QStringList{"Right", "x"};
        QTest::addRow("%s: Left from before the cut", kind) << blanks << 0 << QStringList{"Left", "x"};
        QTest::addRow("%s: selection across replaced", kind)
            << blanks << -2 << QStringList{"S-Right", "S-Right", "S-Right", "S-Right", "x"};
        QTest::addRow("%s: selection across deleted", kind)
            << blanks << 2 << QStringList{"S-Left", "S-Left", "S-Left", "S-Left", "Backspace"};
        QTest::addRow("%s: words left and right", kind)
            << blanks << 3 << QStringList{"C-Left", "C-Left", "x", "C-Right", "C-Right", "x", "S-C-Left", "x"};
        // Ctrl+Delete stops at a cut inside a word, as if the word ended there.
        QTest::addRow("%s: word deleted across", kind)
            << blanks << 1 << (blanks ? QStringList{"C-Backspace", "C-Delete", "x"} : QStringList{"C-Backspace", "x"});
    }
}

// The same keys on a plain editor holding the same line, uncut, give the same text and
// the same caret and selection after every key.
void TestLongParagraph::keysActAsIfNoCut()
{
    QFETCH(bool, blanks);
    QFETCH(int, fromCut);
    QFETCH(QStringList, keys);
    const QString text = oneLine(3 * ParagraphSplitter::kLongest, blanks);
    CutLine line(text);
    PlainTextArticleSurface& surface = line.surface;
    QVERIFY(surface.widget()->document()->blockCount() > 1);
    QCOMPARE(surface.text(), text);
    QPlainTextEdit reference;
    reference.setLineWrapMode(QPlainTextEdit::NoWrap);
    reference.setPlainText(text);

    // Right before the cut is the end of the first piece, right after it the next one's start.
    const int cut = firstCut(surface.widget());
    const int start = cut + fromCut;
    QTextCursor cursor = surface.widget()->textCursor();
    cursor.setPosition(start);
    surface.widget()->setTextCursor(cursor);
    QTextCursor plain = reference.textCursor();
    plain.setPosition(int(surface.selStart()));
    reference.setTextCursor(plain);

    for (const QString& name : keys) {
        const Key key = keyNamed(name);
        QTest::keyClick(surface.widget(), key.key, key.modifiers);
        QTest::keyClick(&reference, key.key, key.modifiers);
        const QString ours = surface.text(), theirs = reference.toPlainText();
        qsizetype diff = 0;
        while (diff < ours.size() && diff < theirs.size() && ours[diff] == theirs[diff])
            ++diff;
        const QString step = QStringLiteral("after %1: lengths %2 %3, differ at %4 (cut at %5)")
                                 .arg(name).arg(ours.size()).arg(theirs.size()).arg(diff).arg(cut);
        QVERIFY2(surface.text() == reference.toPlainText(), qPrintable(step));
        const QTextCursor expected = reference.textCursor();
        QVERIFY2(surface.selStart() == expected.selectionStart(), qPrintable(step));
        QVERIFY2(surface.selLength() == expected.selectionEnd() - expected.selectionStart(), qPrintable(step));
        QVERIFY2(surface.selectedText() == expected.selectedText(), qPrintable(step));
        // The caret itself moves as it does in the plain editor.
        const int caret = surface.widget()->textCursor().position();
        QVERIFY2(int(surface.toArticle(caret)) == expected.position(), qPrintable(step));
    }
}

void TestLongParagraph::piecesFollowEdits_data()
{
    QTest::addColumn<QString>("step");
    QTest::newRow("typing grows a piece") << "grow";
    QTest::newRow("a long line pasted") << "paste";
    QTest::newRow("a line break typed right after a cut") << "enter";
    QTest::newRow("a whole piece deleted") << "empty";
}

// After each kind of edit the article text is exact and the document shows no piece too
// long and no empty one the article does not have.
void TestLongParagraph::piecesFollowEdits()
{
    QFETCH(QString, step);
    QString text = oneLine(3 * ParagraphSplitter::kLongest);
    CutLine line(text);
    PlainTextArticleSurface& surface = line.surface;
    QPlainTextEdit* edit = line.edit;
    const int cut = firstCut(edit);
    const qsizetype at = surface.toArticle(cut);
    edit->setFocus();
    if (step == "grow") {
        // Filled up to the longest a piece may be, then one key more.
        const int pieces = edit->document()->blockCount();
        const QString filler = oneLine(ParagraphSplitter::kLongest - cut, false).left(ParagraphSplitter::kLongest - cut);
        surface.setSelStart(at - 3);
        surface.replaceSelection(filler);
        QCOMPARE(edit->document()->blockCount(), pieces);
        QTest::keyClick(edit, Qt::Key_X);
        QVERIFY(edit->document()->blockCount() > pieces);
        text.insert(at - 3, filler + "x");
    } else if (step == "paste") {
        line.clipboard.setText(oneLine(5 * ParagraphSplitter::kLongest, false));
        surface.setSelStart(at + 2);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        text.insert(at + 2, line.clipboard.text());
    } else if (step == "enter") {
        surface.setSelStart(at);
        QTest::keyClick(edit, Qt::Key_Return);
        text.insert(at, "\r\n");
    } else {
        surface.setSelStart(0);
        surface.setSelLength(at);
        QTest::keyClick(edit, Qt::Key_Delete);
        text.remove(0, at);
    }
    QCOMPARE(surface.text(), text);
    verifyPieces(edit);
    QCOMPARE(edit->document()->toPlainText().remove(u'\n'), QString(text).remove("\r\n"));
}

// Edits around the cuts of a long line, undone one by one in the window, bring back each
// earlier text exactly.
void TestLongParagraph::undoRestoresTextAcrossCuts()
{
    EditingFixture f;
    const QString text = oneLine(4 * ParagraphSplitter::kLongest);
    f.setArticle(text);
    const int cut = firstCut(f.article());
    const qsizetype at = static_cast<PlainTextArticleSurface&>(f.editor()).toArticle(cut);
    QStringList texts{f.editor().text()};
    f.select(at, 0);
    f.key(Qt::Key_Backspace);
    texts << f.editor().text();
    f.type("a");
    texts << f.editor().text();
    f.type("b");
    texts << f.editor().text();
    f.key(Qt::Key_Delete);
    texts << f.editor().text();
    f.select(at - 5, 10);
    f.type("Z");
    texts << f.editor().text();
    QCOMPARE(texts.last(), QString(text).remove(at - 1, 1).insert(at - 1, "ab").remove(at + 1, 1).replace(at - 5, 10, "Z"));
    for (qsizetype i = texts.size() - 2; i >= 0; --i) {
        f.window->actUndo->trigger();
        QVERIFY2(f.editor().text() == texts[i], qPrintable(QString::number(i)));
    }
    for (qsizetype i = 1; i < texts.size(); ++i) {
        f.window->actRedo->trigger();
        QCOMPARE(f.editor().text(), texts[i]);
    }
    verifyPieces(f.article());
}

// Random keys, replacements and colourings on a long line keep the article text equal to
// a plain model and the colours the view paints equal to the surface's, character by
// character, with the pieces within bounds.
void TestLongParagraph::randomEditsKeepTextAndColours()
{
    QString model = oneLine(3 * ParagraphSplitter::kLongest);
    CutLine line(model);
    PlainTextArticleSurface& surface = line.surface;
    QPlainTextEdit* edit = line.edit;
    edit->resize(500, 300); // room for the painted colours to be read
    std::mt19937 gen(7);
    const QString pieces[] = {"q", "two words ", "\r\n", "a\r\nb", oneLine(ParagraphSplitter::kLongest + 500)};
    const Qt::Key keys[] = {Qt::Key_X, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Space};
    for (int step = 0; step < 120; ++step) {
        // Mostly near a cut, where the faults would be.
        const int cuts = edit->document()->blockCount();
        const QTextBlock block = edit->document()->findBlockByNumber(int(gen() % quint32(cuts)));
        const qsizetype near = surface.toArticle(block.position()) + qsizetype(gen() % 5) - 2;
        const qsizetype at = std::clamp<qsizetype>(near, 0, model.size());
        const qsizetype span = std::min<qsizetype>(gen() % 3 == 0 ? gen() % 6 : 0, model.size() - at);
        surface.setSelStart(at);
        surface.setSelLength(span);
        if (model.mid(at, span).endsWith(u'\r') || (at > 0 && model[at - 1] == u'\r'))
            continue; // not inside a line break
        switch (gen() % 3) {
        case 0: {
            const Qt::Key key = keys[gen() % std::size(keys)];
            QTest::keyClick(edit, key);
            if (key == Qt::Key_Backspace && span == 0)
                model.remove(std::max<qsizetype>(0, at - (at >= 2 && model.mid(at - 2, 2) == "\r\n" ? 2 : 1)),
                             at == 0 ? 0 : (at >= 2 && model.mid(at - 2, 2) == "\r\n" ? 2 : 1));
            else if (key == Qt::Key_Delete && span == 0)
                model.remove(at, model.mid(at, 2) == "\r\n" ? 2 : 1);
            else
                model.replace(at, span, key == Qt::Key_X ? "x" : key == Qt::Key_Return ? "\r\n"
                                                        : key == Qt::Key_Space ? " " : "");
            break;
        }
        case 1: {
            const QString piece = pieces[gen() % std::size(pieces)];
            surface.replaceSelection(piece);
            model.replace(at, span, piece);
            break;
        }
        default:
            surface.setColourRuns({{at, qsizetype(gen() % 9000), gen() % 2 ? 0x0000ffu : 0x00ff00u}});
        }
        QCOMPARE(surface.text(), model);
        for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next())
            QVERIFY(b.length() - 1 <= ParagraphSplitter::kLongest);
        const ColourRuns colours = surface.colourRuns();
        QVERIFY2(PaintedMismatch(edit, [&](int at) { return ColourAt(colours, surface.toArticle(at)); }).isEmpty(),
                 qPrintable(QStringLiteral("step %1: ").arg(step)
                            + PaintedMismatch(edit, [&](int at) { return ColourAt(colours, surface.toArticle(at)); })));
    }
}

QTEST_MAIN(TestLongParagraph)
#include "tst_long_paragraph.moc"
