// Moving by word and token with real key and mouse events through the application.
#include "tst_editing_fixture.h"

#include <QLineEdit>

class TestNavigationWindow : public QObject {
    Q_OBJECT
private slots:
    void moves_data();
    void moves();
    void escapeFromAnotherWindow();
    void tabIgnoredWhileOutputWindowOpen();
    void rightClick();
    void snapshotsOnKeyDown();
    void synonymWindowBesideSelection();
};

void TestNavigationWindow::moves_data()
{
    // Steps: "tab", "backtab" (the key X11 sends for Shift+Tab), "shift+tab", "esc",
    // "click:N" (Ctrl + left click at position N).
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<qsizetype>("endStart");
    QTest::addColumn<qsizetype>("endLength");
    const QString three = QStringLiteral("one two three");
    QTest::newRow("tab skips the current word") << three << qsizetype(0) << qsizetype(0) << "tab" << qsizetype(4) << qsizetype(3);
    QTest::newRow("tab three times starts over") << three << qsizetype(0) << qsizetype(0) << "tab tab tab" << qsizetype(0) << qsizetype(3);
    QTest::newRow("shift+tab twice from three") << three << qsizetype(8) << qsizetype(5) << "shift+tab backtab" << qsizetype(0) << qsizetype(3);
    QTest::newRow("shift+tab on the first word keeps it") << three << qsizetype(0) << qsizetype(3) << "backtab" << qsizetype(0) << qsizetype(3);
    const QString token = QStringLiteral("ab {c d|e} f");
    QTest::newRow("tab selects a token whole, then the word after it")
        << token << qsizetype(0) << qsizetype(2) << "tab" << qsizetype(3) << qsizetype(7);
    QTest::newRow("and the word after it") << token << qsizetype(0) << qsizetype(2) << "tab tab" << qsizetype(11) << qsizetype(1);
    QTest::newRow("ctrl+click inside a token") << token << qsizetype(0) << qsizetype(0) << "click:6" << qsizetype(3) << qsizetype(7);
    QTest::newRow("ctrl+click in a nested token selects the outermost")
        << "{x|{y|z}}" << qsizetype(0) << qsizetype(0) << "click:5" << qsizetype(0) << qsizetype(9);
    const QString tab = QStringLiteral("one Tab three");
    QTest::newRow("ctrl+click on the word just selected keeps it")
        << tab << qsizetype(4) << qsizetype(3) << "click:5" << qsizetype(4) << qsizetype(3);
    QTest::newRow("ctrl+click inside a wider selection selects the word under the pointer")
        << tab << qsizetype(0) << qsizetype(7) << "click:5" << qsizetype(4) << qsizetype(3);
    QTest::newRow("tab falls back past punctuation") << "a. b" << qsizetype(0) << qsizetype(0) << "tab" << qsizetype(3) << qsizetype(1);
    QTest::newRow("apostrophe separates") << "don't" << qsizetype(0) << qsizetype(0) << "tab" << qsizetype(4) << qsizetype(1);
    QTest::newRow("escape collapses the selection at its start")
        << three << qsizetype(4) << qsizetype(3) << "esc" << qsizetype(4) << qsizetype(0);
    QTest::newRow("robustness: blank article, tab does nothing")
        << "   " << qsizetype(1) << qsizetype(0) << "tab shift+tab" << qsizetype(1) << qsizetype(0);
}

void TestNavigationWindow::moves()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, start);
    QFETCH(qsizetype, length);
    QFETCH(QString, steps);
    QFETCH(qsizetype, endStart);
    QFETCH(qsizetype, endLength);
    EditingFixture f;
    f.setArticle(text, start, length);
    for (const QString& step : steps.split(u' ')) {
        if (step == u"tab")
            f.key(Qt::Key_Tab);
        else if (step == u"backtab")
            f.key(Qt::Key_Backtab, Qt::ShiftModifier);
        else if (step == u"shift+tab")
            f.key(Qt::Key_Tab, Qt::ShiftModifier);
        else if (step == u"esc")
            f.key(Qt::Key_Escape);
        else if (step.startsWith(u"click:"))
            f.clickAt(step.mid(6).toLongLong(), Qt::LeftButton, Qt::ControlModifier);
    }
    QCOMPARE(f.editor().text(), text); // no tab character typed
    QCOMPARE(f.selStart(), endStart);
    QCOMPARE(f.selLength(), endLength);
    // Every move that ends with a selection opens the synonym window for it.
    QCOMPARE(f.suggest().isVisible(), endLength > 0);
    if (endLength > 0 && !f.selected().contains(u'{'))
        QCOMPARE(f.suggest().lbxSynom->item(1)->text(), f.selected());
    QCOMPARE(QApplication::focusWidget(), f.article());
}

void TestNavigationWindow::escapeFromAnotherWindow()
{
    EditingFixture f;
    f.setArticle(QStringLiteral("one two three"), 0, 0);
    f.key(Qt::Key_Tab);
    QVERIFY(f.suggest().isVisible());
    f.suggest().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.suggest()));
    f.suggest().edtNewWord->setFocus();
    QTest::keyClick(f.suggest().windowHandle(), Qt::Key_Escape);
    QVERIFY(!f.suggest().isVisible());
    QCOMPARE(f.selStart(), qsizetype(4));
    QCOMPARE(f.selLength(), qsizetype(0));
}

void TestNavigationWindow::tabIgnoredWhileOutputWindowOpen()
{
    EditingFixture f;
    f.setArticle(QStringLiteral("one two three"), 0, 0);
    f.window->OutputWindowOpen = true;
    f.key(Qt::Key_Tab);
    QCOMPARE(f.selStart(), qsizetype(0));
    QCOMPARE(f.selLength(), qsizetype(0));
    QCOMPARE(f.editor().text(), QStringLiteral("one two three"));
}

void TestNavigationWindow::rightClick()
{
    EditingFixture f;
    f.setArticle(QStringLiteral("one big word"), 4, 3);
    f.clickAt(5, Qt::RightButton, Qt::NoModifier);
    QVERIFY(f.suggest().isVisible());
    QCOMPARE(f.selected(), QStringLiteral("big"));
    QCOMPARE(f.suggest().entries().entries.value(2), QStringLiteral("large (adj)"));

    // With nothing selected a right click only hides the window.
    f.select(1, 0);
    f.clickAt(5, Qt::RightButton, Qt::NoModifier);
    QVERIFY(!f.suggest().isVisible());
    QCOMPARE(f.selLength(), qsizetype(0));
}

void TestNavigationWindow::snapshotsOnKeyDown()
{
    EditingFixture f;
    f.setArticle(QStringLiteral("one two"), 0, 0);
    UndoRing* ring = f.window->undoRing();
    QVERIFY(ring);
    const int before = ring->writeIndex();
    f.key(Qt::Key_Right);
    f.key(Qt::Key_Down);
    f.key(Qt::Key_Tab);
    QCOMPARE(ring->writeIndex(), before);
    // Ctrl alone, Home and Shift cannot change the text: they record nothing.
    QTest::keyPress(f.article(), Qt::Key_Control);
    QTest::keyRelease(f.article(), Qt::Key_Control);
    f.key(Qt::Key_Home);
    f.key(Qt::Key_Shift);
    QCOMPARE(ring->writeIndex(), before);
    // Delete records the text before it; Backspace at the start records the text Delete
    // left, and once more only when that text has changed since.
    f.key(Qt::Key_Delete);
    QCOMPARE(ring->writeIndex(), before + 1);
    f.key(Qt::Key_Backspace);
    QCOMPARE(ring->writeIndex(), before + 2);
    f.key(Qt::Key_Backspace);
    QCOMPARE(f.editor().text(), QStringLiteral("ne two"));
    QCOMPARE(ring->writeIndex(), before + 2);
}

void TestNavigationWindow::synonymWindowBesideSelection()
{
    EditingFixture f;
    // Room to the right and below: under the selection's first line, at its left edge.
    f.setArticle(QStringLiteral("big\r\n"), 0, 0);
    f.clickAt(1, Qt::LeftButton, Qt::ControlModifier);
    QVERIFY(f.suggest().isVisible());
    QRect selection = f.editor().selectionRect();
    QCOMPARE(f.suggest().pos(), QPoint(selection.left(), selection.bottom()));

    // A word near the bottom right of the article: flush with the main window's right
    // edge, above the selection.
    const QRect main = f.window->frameGeometry();
    QString lines;
    for (int i = 0; i < 40; ++i)
        lines += QStringLiteral("x\r\n");
    QString words;
    for (;;) {
        words += QStringLiteral("w ");
        f.setArticle(lines + words + QStringLiteral("big"), lines.size() + words.size(), 3);
        selection = f.editor().selectionRect();
        if (main.left() + main.width() < 269 + selection.right() || words.size() > 2000)
            break;
    }
    QVERIFY(main.top() + main.height() < 327 + selection.bottom());
    f.window->ShowSynonyms();
    QCOMPARE(f.suggest().pos(), QPoint(main.left() + main.width() - 269, selection.top() - 327));
}

QTEST_MAIN(TestNavigationWindow)
#include "tst_navigation_window.moc"
