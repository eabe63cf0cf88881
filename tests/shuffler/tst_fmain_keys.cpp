// The shuffler's main window from the keyboard: a key for every button, named in its hint,
// Tab out of the text panes, and number fields that refuse numbers out of range.
#include "CheckedSpinBox.h"
#include "MainWindowFixture.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>

class TestMainWindowKeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void everyButtonHasAKeyInItsHint_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("hint");
        QTest::newRow("Load Titles") << "btnLoadTitles" << "Ctrl+Shift+O" << " Load Titles (Ctrl+Shift+O) ";
        QTest::newRow("Save Titles") << "btnSaveTitles" << "Ctrl+Shift+S" << " Save Titles (Ctrl+Shift+S) ";
        QTest::newRow("Load Tips") << "btnLoadTips" << "Ctrl+O" << " Load Tips (Ctrl+O) ";
        QTest::newRow("Save Tips") << "btnSaveTips" << "Ctrl+S" << " Save Tips (Ctrl+S) ";
        QTest::newRow("Browse") << "btnRSBrowseOutputFolder" << "Ctrl+B" << " Browse (Ctrl+B) ";
        QTest::newRow("Generate") << "btnRSGenerateArticles" << "Ctrl+G" << " Generate Articles Now! (Ctrl+G) ";
        QTest::newRow("Stop") << "btnRSStop" << "Esc" << " Stop (Esc) ";
        QTest::newRow("Open Output Folder") << "btnRSOpenOutputFolder" << "Ctrl+E" << " Open Output Folder (Ctrl+E) ";
        QTest::newRow("Super Article") << "btnGenerateAdvanced" << "Ctrl+Shift+G"
                                       << " Generate Super Article Now! (Ctrl+Shift+G) ";
    }

    void everyButtonHasAKeyInItsHint()
    {
        QFETCH(QString, button);
        QFETCH(QString, keys);
        QFETCH(QString, hint);
        MainWindowFixture f;
        TfrmMain& w = f.create();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* pushButton = w.findChild<QPushButton*>(button);
        QVERIFY(pushButton);
        QCOMPARE(pushButton->toolTip(), hint);
        // The key presses the button from wherever the keyboard is, the other tab too.
        w.rchSourceTips->setFocus();
        QSignalSpy clicked(pushButton, &QPushButton::clicked);
        QTest::keySequence(w.rchSourceTips, QKeySequence(keys));
        QCOMPARE(clicked.size(), 1);
    }

    void ctrlNumberShowsATab()
    {
        MainWindowFixture f;
        TfrmMain& w = f.create();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.rchSourceTips->setFocus();
        QTest::keyClick(w.rchSourceTips, Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(w.pgcMain->currentIndex(), 1);
        QTest::keyClick(w.rchSourceTips, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(w.pgcMain->currentIndex(), 0);
        QCOMPARE(w.pgcMain->tabToolTip(1), QStringLiteral(" Advanced Suffler (Ctrl+2) "));
    }

    void tabLeavesThePanes_data()
    {
        QTest::addColumn<QString>("pane");
        QTest::newRow("Source Titles") << "rchSourceTitles";
        QTest::newRow("Source Tips") << "rchSourceTips";
        QTest::newRow("fixed title") << "memFixedTitle";
    }

    void tabLeavesThePanes()
    {
        QFETCH(QString, pane);
        MainWindowFixture f;
        TfrmMain& w = f.create();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.rbtRSFixedTitle->setChecked(true);
        auto* edit = w.findChild<QPlainTextEdit*>(pane);
        QVERIFY(edit && edit->isEnabled());
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("a"));
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(!edit->hasFocus());
        QCOMPARE(edit->toPlainText(), QStringLiteral("a"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(edit->hasFocus());
        // Ctrl+Tab types the tab that someone's list may need.
        QTest::keyClick(edit, Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY(edit->hasFocus());
        QCOMPARE(edit->toPlainText(), QStringLiteral("a\t"));
    }

    void numbersOutOfRangeAreRefused()
    {
        MainWindowFixture f;
        TfrmMain& w = f.create();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QSpinBox* field = w.speRSArticlesToCreate;
        const int before = field->value();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QStringLiteral("200000"));
        QCOMPARE(field->text(), QStringLiteral("200000"));
        // Generate takes the focus; the run waits for a number in range.
        const QString status = w.statusText();
        QTest::mouseClick(w.btnRSGenerateArticles, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(f.messages.informations,
                 QStringList{CheckedSpinBox::outOfRangeMessage(QStringLiteral("200000"), 1, 100000)});
        QCOMPARE(field->value(), before);
        QCOMPARE(w.settings().RSArticlesToCreate, before);
        QCOMPARE(w.statusText(), status);
        QVERIFY(field->hasFocus());

        // Enter in the field refuses it too.
        f.messages.informations.clear();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QStringLiteral("0"));
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(f.messages.informations,
                 QStringList{CheckedSpinBox::outOfRangeMessage(QStringLiteral("0"), 1, 100000)});
        QCOMPARE(field->value(), before);
    }
};

QTEST_MAIN(TestMainWindowKeys)
#include "tst_fmain_keys.moc"
