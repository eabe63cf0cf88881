// The synonym window in the main window: its look, the write-back of clicks on the list,
// Add Word and the two buttons, with real clicks.
#include "tst_editing_fixture.h"

#include <QCheckBox>
#include <QKeySequence>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QStringList selectedEntries(const SynonymEntries& list)
{
    QStringList result;
    for (qsizetype i = 0; i < list.entries.size(); ++i)
        if (list.selected[i])
            result << list.entries[i];
    return result;
}

QString indented(const QString& word) { return SynonymIndent + word; }

} // namespace

class TestSynonymsWindow : public QObject {
    Q_OBJECT
private slots:
    void look();
    void clicks_data();
    void clicks();
    void tokenComesUpSelected();
    void addWord();
    void nextAndPreviousWord();
    void buttonsGiveTheKeyboardBack_data();
    void buttonsGiveTheKeyboardBack();
    void wideEntryShowsWholeInTooltip();
    void emptyToken();
    void keyboardPicksAsAClickWould_data();
    void keyboardPicksAsAClickWould();
    void keyboardMovesWithinTheWindow();
};

void TestSynonymsWindow::look()
{
    EditingFixture f;
    TfrmSuggest& s = f.suggest();
    QVERIFY(!s.isVisible());
    QVERIFY(s.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(s.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(s.size(), QSize(269, 327));
    QCOMPARE(s.grpSynonyms->title(), QStringLiteral("Synonyms"));
    QCOMPARE(s.btnPrevious->text(), QStringLiteral("  Previous Word  "));
    QCOMPARE(s.btnPrevious->toolTip(), QStringLiteral(" Select Previous Word"));
    QCOMPARE(s.btnNextWord->text(), QStringLiteral("   Next Word     "));
    QCOMPARE(s.btnNextWord->toolTip(), QStringLiteral(" Select Next Word "));
    QCOMPARE(s.btnPrevious->width(), s.btnNextWord->width());
    QCOMPARE(s.lblCtrlHint->text(), QStringLiteral("CTRL + Left Click to add/remove words to a token"));
    QCOMPARE(s.lblNewWord->text(), QStringLiteral("Add New Word To List:"));
    QCOMPARE(s.btnAddWord->text(), QStringLiteral("Add Word"));
    QCOMPARE(s.btnAddWord->focusPolicy(), Qt::NoFocus);
    QCOMPARE(s.lbxSynom->selectionMode(), QAbstractItemView::ExtendedSelection);
    // Hints and tooltips show although the window is seldom the active one.
    QVERIFY(s.testAttribute(Qt::WA_AlwaysShowToolTips));
    // The hint line shows whole at the window's size, once shown.
    f.setArticle(QStringLiteral("big"), 0, 3);
    f.window->ShowSynonyms();
    QVERIFY(s.isVisible());
    const QLabel* hint = s.lblCtrlHint;
    const QRect area = hint->contentsRect();
    const int flags = int(hint->alignment()) | (hint->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect needed = hint->fontMetrics().boundingRect(area, flags, hint->text());
    QVERIFY2(needed.width() <= area.width() && needed.height() <= area.height(),
             qPrintable(QStringLiteral("%1x%2 needed, %3x%4 shown").arg(needed.width()).arg(needed.height())
                            .arg(area.width()).arg(area.height())));
}

void TestSynonymsWindow::clicks_data()
{
    // The selection, then one click on an entry (with Ctrl or without): the article after it.
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<QString>("article");
    QTest::newRow("plain click on (blank) deletes the word") << "bog" << "(blank)" << false << "a  c";
    QTest::newRow("ctrl+click on (blank) adds an empty alternative") << "bog" << "(blank)" << true << "a {|bog} c";
    QTest::newRow("ctrl+click on a synonym") << "big" << indented("vast") << true << "a {big|vast} c";
    QTest::newRow("a heading gives its context word") << "big" << "large (adj)" << true << "a {big|large} c";
    QTest::newRow("plain click on one entry of a token writes that word alone")
        << "{big|huge}" << indented("vast") << false << "a vast c";
    QTest::newRow("ctrl+click unselects an alternative") << "{big|large|huge}" << "huge" << true << "a {big|large} c";
    QTest::newRow("an empty head word stays in the token") << "{||b}" << "b" << true << "a {|} c";
}

void TestSynonymsWindow::clicks()
{
    QFETCH(QString, selection);
    QFETCH(QString, entry);
    QFETCH(bool, ctrl);
    QFETCH(QString, article);
    EditingFixture f;
    f.setArticle(QStringLiteral("a ") + selection + QStringLiteral(" c"), 2, selection.size());
    f.window->ShowSynonyms();
    QVERIFY(f.suggest().isVisible());
    f.clickEntry(entry, ctrl ? Qt::ControlModifier : Qt::NoModifier);
    QCOMPARE(f.editor().text(), article);
    // The new text is selected and coloured; the list stays as it was built.
    const qsizetype written = article.size() - 4;
    QCOMPARE(f.selStart(), qsizetype(2));
    QCOMPARE(f.selLength(), written);
    QCOMPARE(!f.editor().colourRuns().empty(), article.contains(u'{'));
    QVERIFY(f.suggest().entries().entries.contains(entry));
}

void TestSynonymsWindow::tokenComesUpSelected()
{
    EditingFixture f;
    f.setArticle(QStringLiteral("{big|large|huge}"), 0, 16);
    f.clickAt(3, Qt::RightButton, Qt::NoModifier);
    const SynonymEntries list = f.suggest().entries();
    QCOMPARE(selectedEntries(list), (QStringList{"big", "large (adj)", "huge"}));
    QCOMPARE(list.entries.last(), QStringLiteral("huge"));

    f.setArticle(QStringLiteral("{|big}"), 0, 6);
    f.window->ShowSynonyms();
    QCOMPARE(selectedEntries(f.suggest().entries()), (QStringList{"(blank)", "big"}));
}

void TestSynonymsWindow::addWord()
{
    EditingFixture f;
    f.setArticle(QStringLiteral("a big c"), 2, 3);
    f.window->ShowSynonyms();
    const int count = f.suggest().lbxSynom->count();

    // Already listed, ignoring case and the indent.
    f.suggest().edtNewWord->setText(QStringLiteral("Large"));
    QTest::mouseClick(f.suggest().btnAddWord, Qt::LeftButton);
    QCOMPARE(f.messages.informations, QStringList{"This word already exist as synonym."});
    QCOMPARE(f.suggest().lbxSynom->count(), count);
    QCOMPARE(f.editor().text(), QStringLiteral("a big c"));

    f.suggest().edtNewWord->setText(QStringLiteral("giant"));
    QTest::mouseClick(f.suggest().btnAddWord, Qt::LeftButton);
    QCOMPARE(f.suggest().lbxSynom->count(), count + 1);
    QCOMPARE(f.editor().text(), QStringLiteral("a {big|giant} c"));
    QCOMPARE(f.suggest().edtNewWord->text(), QString());
    QCOMPARE(f.messages.informations.size(), 1);
}

void TestSynonymsWindow::nextAndPreviousWord()
{
    EditingFixture f;
    f.setArticle(QStringLiteral("one big three"), 0, 3);
    f.window->ShowSynonyms();
    QTest::mouseClick(f.suggest().btnNextWord, Qt::LeftButton);
    QCOMPARE(f.selected(), QStringLiteral("big"));
    QCOMPARE(f.suggest().entries().entries.value(2), QStringLiteral("large (adj)"));
    QTest::mouseClick(f.suggest().btnNextWord, Qt::LeftButton);
    QCOMPARE(f.selected(), QStringLiteral("three"));
    // From the last word: the caret goes to the end, the window keeps its list.
    QTest::mouseClick(f.suggest().btnNextWord, Qt::LeftButton);
    QCOMPARE(f.selStart(), qsizetype(13));
    QCOMPARE(f.selLength(), qsizetype(0));
    QVERIFY(f.suggest().isVisible());
    QCOMPARE(f.suggest().entries().entries.value(1), QStringLiteral("three"));

    f.select(8, 5);
    QTest::mouseClick(f.suggest().btnPrevious, Qt::LeftButton);
    QCOMPARE(f.selected(), QStringLiteral("big"));
}

void TestSynonymsWindow::buttonsGiveTheKeyboardBack_data()
{
    // The button, the selection before it and the word Add Word adds.
    QTest::addColumn<QString>("button");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<QString>("newWord");
    QTest::newRow("Next Word") << "btnNextWord" << qsizetype(0) << qsizetype(3) << QString();
    QTest::newRow("Previous Word") << "btnPrevious" << qsizetype(8) << qsizetype(5) << QString();
    QTest::newRow("Add Word") << "btnAddWord" << qsizetype(4) << qsizetype(3) << "giant";
}

void TestSynonymsWindow::buttonsGiveTheKeyboardBack()
{
    QFETCH(QString, button);
    QFETCH(qsizetype, start);
    QFETCH(qsizetype, length);
    QFETCH(QString, newWord);
    EditingFixture f;
    f.setArticle(QStringLiteral("one big three"), start, length);
    f.window->ShowSynonyms();
    f.suggest().edtNewWord->setText(newWord);
    // A window manager makes the window clicked on the active one.
    f.suggest().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.suggest()));
    QTest::mouseClick(f.suggest().findChild<QPushButton*>(button), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(f.window.get(), 1000));
    QCOMPARE(QApplication::focusWidget(), f.article());
    // Typing replaces the word (or token) the button selected.
    QVERIFY(f.selLength() > 0);
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_X);
    QCOMPARE(f.editor().text(), QStringLiteral("one x three"));
}

void TestSynonymsWindow::wideEntryShowsWholeInTooltip()
{
    EditingFixture f;
    // The window's first show: the list is measured at its real width.
    const QString wide = QStringLiteral("an alternative far wider than the list of synonyms can show");
    const QString fits = QStringLiteral("a fitting alternative");
    const QString token = QStringLiteral("{big|") + fits + u'|' + wide + u'}';
    f.setArticle(token, 0, token.size());
    f.window->ShowSynonyms();
    QListWidget* list = f.suggest().lbxSynom;
    QVERIFY(list->fontMetrics().horizontalAdvance(wide) > list->viewport()->width());
    QVERIFY(list->fontMetrics().horizontalAdvance(fits) > 100);
    QVERIFY(list->fontMetrics().horizontalAdvance(fits) < list->viewport()->width() - 30);
    QCOMPARE(list->findItems(wide, Qt::MatchExactly).value(0)->toolTip(), wide);
    QCOMPARE(list->findItems(fits, Qt::MatchExactly).value(0)->toolTip(), QString());
    QCOMPARE(list->findItems(QStringLiteral("big"), Qt::MatchExactly).value(0)->toolTip(), QString());
    // Add Word, too.
    const QString added = QStringLiteral("another alternative far wider than the list can show");
    f.suggest().edtNewWord->setText(added);
    QTest::mouseClick(f.suggest().btnAddWord, Qt::LeftButton);
    QCOMPARE(list->item(list->count() - 1)->toolTip(), added);
}

void TestSynonymsWindow::emptyToken()
{
    EditingFixture f;
    f.setArticle(QStringLiteral("a {} c"), 2, 2);
    f.clickAt(3, Qt::RightButton, Qt::NoModifier);
    QVERIFY(f.suggest().isVisible());
    QCOMPARE(f.suggest().entries().entries, QStringList{"(blank)"});
    f.clickEntry(QStringLiteral("(blank)"), Qt::ControlModifier);
    QCOMPARE(f.editor().text(), QStringLiteral("a  c"));
}


void TestSynonymsWindow::keyboardPicksAsAClickWould_data()
{
    // Keys pressed once Down has taken the keyboard into the list (which starts on «big»),
    // and the article after them.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("article");
    QTest::newRow("moving alone writes nothing") << QStringList{"Down", "Down", "Up"} << "a big c";
    QTest::newRow("Enter picks one entry as a click does") << QStringList{"Down", "Return"} << "a large c";
    QTest::newRow("Space picks one entry as a click does") << QStringList{"Up", "Space"} << "a  c";
    QTest::newRow("Ctrl+Space adds an entry as Ctrl + click does")
        << QStringList{"Down", "Down", "Ctrl+Space"} << "a {big|vast} c";
    QTest::newRow("Ctrl+Space again takes it out")
        << QStringList{"Down", "Down", "Ctrl+Space", "Ctrl+Space"} << "a big c";
    QTest::newRow("End and Enter pick the last entry") << QStringList{"End", "Enter"} << "a vast c";
}

void TestSynonymsWindow::keyboardPicksAsAClickWould()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, article);
    EditingFixture f;
    f.setArticle(QStringLiteral("a big c"), 2, 3);
    f.window->ShowSynonyms();
    QVERIFY(f.suggest().isVisible());
    // Down in the article enters the list instead of closing the window.
    f.key(Qt::Key_Down);
    QVERIFY(QTest::qWaitForWindowActive(&f.suggest()));
    QVERIFY(f.suggest().isVisible());
    QCOMPARE(QApplication::focusWidget(), f.suggest().lbxSynom);
    QCOMPARE(f.selected(), QStringLiteral("big"));
    for (const QString& name : keys) {
        const QKeyCombination key = QKeySequence::fromString(name)[0];
        f.key(key.key(), key.keyboardModifiers());
    }
    QCOMPARE(f.editor().text(), article);
    QVERIFY(f.suggest().isVisible());
}

void TestSynonymsWindow::keyboardMovesWithinTheWindow()
{
    EditingFixture f;
    f.setArticle(QStringLiteral("a big c"), 2, 3);
    f.window->ShowSynonyms();
    f.key(Qt::Key_Down);
    QVERIFY(QTest::qWaitForWindowActive(&f.suggest()));
    // Tab goes on to the window's other controls; the article keeps its selection.
    f.key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.suggest().edtNewWord);
    QCOMPARE(f.selected(), QStringLiteral("big"));
    // Enter in the new-word box adds the word as Add Word does.
    QTest::keyClicks(f.suggest().edtNewWord, QStringLiteral("huge"));
    f.key(Qt::Key_Return);
    QCOMPARE(f.editor().text(), QStringLiteral("a {big|huge} c"));
    QVERIFY(f.suggest().edtNewWord->text().isEmpty());
    // Escape closes the window and gives the keyboard back to the article.
    f.key(Qt::Key_Escape);
    QVERIFY(!f.suggest().isVisible());
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QCOMPARE(QApplication::focusWidget(), f.article());
}

QTEST_MAIN(TestSynonymsWindow)
#include "tst_synonyms_window.moc"
