// Undo and Redo in the main window with real keys, and the snapshots around Open, the
// synonym window's write-back and Smart Tokens.
#include "tst_editing_fixture.h"

#include "PhraseList.h"
#include "SnapshotContent.h"
#include "UndoRing.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Steps: "t<text>" typed, "U"/"R" the toolbar's Undo/Redo, "^" Ctrl pressed (held until
// "~"), "z"/"y" the key Z/Y with Ctrl held, "~" Ctrl released, "O" Open of "file",
// "W" a write-back of the synonym window adding «vast» to the selected «big».
void run(EditingFixture& f, const QString& step, const QString& path)
{
    const QChar op = step[0];
    if (op == u't') {
        f.type(step.mid(1));
    } else if (op == u'U') {
        f.window->actUndo->trigger();
    } else if (op == u'R') {
        f.window->actRedo->trigger();
    } else if (op == u'^') {
        // Through the window, as the platform delivers keys: shortcuts come first there.
        QTest::keyPress(f.window->windowHandle(), Qt::Key_Control);
    } else if (op == u'z' || op == u'y') {
        // The letter alone while Ctrl stays down (QTest::keyClick would press Ctrl again).
        const int key = op == u'z' ? Qt::Key_Z : Qt::Key_Y;
        qt_handleKeyEvent(f.window->windowHandle(), QEvent::KeyPress, key, Qt::ControlModifier, QString(op));
        qt_handleKeyEvent(f.window->windowHandle(), QEvent::KeyRelease, key, Qt::ControlModifier, QString(op));
    } else if (op == u'~') {
        QTest::keyRelease(f.window->windowHandle(), Qt::Key_Control, Qt::ControlModifier);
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
    void restoresColoursAndCollapsesSelection();
    void hundredthUndoDoesNothing();
    void unreadableSnapshotClearsArticle();
    void smartTokens();

private:
    QTemporaryDir m_dir;
};

void TestUndoWindow::sequences_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("type, Undo button, Redo, Redo")
        << QStringList{"ta", "U", "R", "R"} << QStringList{"a", "", "a", "a"};
    QTest::newRow("Ctrl then Z: the first Z shows no change, the second goes back")
        << QStringList{"tab", "^", "z", "z", "~"} << QStringList{"ab", "ab", "ab", "a", "a"};
    QTest::newRow("Ctrl+Y with nothing undone")
        << QStringList{"tab", "^", "y", "~"} << QStringList{"ab", "ab", "ab", "ab"};
    QTest::newRow("Undo, Undo, Redo, Undo")
        << QStringList{"tabc", "U", "U", "R", "U"} << QStringList{"abc", "ab", "a", "ab", "a"};
    QTest::newRow("typing after Undo; Redo then does nothing")
        << QStringList{"tab", "U", "tx", "R"} << QStringList{"ab", "a", "ax", "ax"};
    QTest::newRow("Open then Undo twice reaches a slot never written; Redo brings the file back")
        << QStringList{"O", "U", "U", "R"}
        << QStringList{"big bag\r\n", "big bag\r\n", "", "big bag\r\n"};
    QTest::newRow("write-back then Undo twice")
        << QStringList{"O", "W", "U", "U"}
        << QStringList{"big bag\r\n", "{big|vast} bag\r\n", "{big|vast} bag\r\n", "big bag\r\n"};
}

void TestUndoWindow::sequences()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, shown);
    const QString path = m_dir.filePath(QStringLiteral("file.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("big bag\n");
    file.close();

    EditingFixture f;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        run(f, steps[i], path);
        QVERIFY2(f.editor().text() == shown[i],
                 qPrintable(QStringLiteral("step %1 (%2): \"%3\"").arg(i).arg(steps[i], f.editor().text())));
    }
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

    f.window->actUndo->trigger();
    QCOMPARE(f.editor().text(), after);
    f.window->actUndo->trigger();
    QCOMPARE(f.editor().text(), before);

    // Without any phrase the status text and the two snapshots are all it does.
    f.window->setPhraseList(PhraseList());
    const int index = f.window->undoRing()->writeIndex();
    f.window->setStatusText(QString());
    f.window->actAutoTokens->trigger();
    QCOMPARE(f.editor().text(), before);
    QCOMPARE(f.window->statusText(), QStringLiteral("Smart phrases inserted."));
    QCOMPARE(f.window->undoRing()->writeIndex(), index + 2);
}

QTEST_MAIN(TestUndoWindow)
#include "tst_undo_window.moc"
