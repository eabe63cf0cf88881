// The spinner's windows from the keyboard: a shortcut for every toolbar command, named in
// its hint; and the small fixes around files, the status line, spin syntax and number fields.
#include "tst_multiple_fixture.h"

#include "CheckedSpinBox.h"
#include "FMultiple.h"
#include "FRewrite.h"
#include "FSpellingOptions.h"
#include "MultipleSpin.h"
#include "SpinSyntaxCheck.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>

namespace {

QAction* actionNamed(TfrmMain& w, const QString& name)
{
    const QHash<QString, QAction*> actions{
        {"actOpenArticle", w.actOpenArticle}, {"actNewArticle", w.actNewArticle},
        {"actSaveArticle", w.actSaveArticle}, {"actSpin", w.actSpin},
        {"actMultipleSpin", w.actMultipleSpin}, {"actAutoTokens", w.actAutoTokens},
        {"actSpellOn", w.actSpellOn}, {"actSpellOptions", w.actSpellOptions},
        {"actUndo", w.actUndo}, {"actRedo", w.actRedo}, {"actCopy", w.actCopy},
        {"actCut", w.actCut}, {"actPaste", w.actPaste}};
    return actions.value(name);
}

} // namespace

class TestMainWindowKeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void everyToolbarCommandHasAShortcutInItsHint_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("hint");
        QTest::newRow("Open") << "actOpenArticle" << "Ctrl+O" << " Open Article (Ctrl+O) ";
        QTest::newRow("New") << "actNewArticle" << "Ctrl+N" << " Create New Article (Ctrl+N) ";
        QTest::newRow("Save") << "actSaveArticle" << "Ctrl+S" << " Save Article (Ctrl+S) ";
        QTest::newRow("Spin") << "actSpin" << "Ctrl+R" << " Spin Article (Ctrl+R) ";
        QTest::newRow("Multiple") << "actMultipleSpin" << "Ctrl+M" << " Multiple Spin (Ctrl+M) ";
        QTest::newRow("Smart Tokens") << "actAutoTokens" << "Ctrl+T" << " Smart Tokens (Ctrl+T) ";
        QTest::newRow("Live spelling") << "actSpellOn" << "F7" << " Live Spelling Check (F7) ";
        QTest::newRow("Spelling options") << "actSpellOptions" << "Shift+F7" << " Spelling Options (Shift+F7) ";
        QTest::newRow("Undo") << "actUndo" << "Ctrl+Z" << " Undo (Ctrl+Z) ";
        QTest::newRow("Redo") << "actRedo" << "Ctrl+Y" << " Redo (Ctrl+Y) ";
        QTest::newRow("Copy") << "actCopy" << "Ctrl+C" << " Copy (Ctrl+C) ";
        QTest::newRow("Cut") << "actCut" << "Ctrl+X" << " Cut (Ctrl+X) ";
        QTest::newRow("Paste") << "actPaste" << "Ctrl+V" << " Paste (Ctrl+V) ";
    }

    void everyToolbarCommandHasAShortcutInItsHint()
    {
        QFETCH(QString, action);
        QFETCH(QString, keys);
        QFETCH(QString, hint);
        SpinMainFixture f;
        QAction* a = actionNamed(*f.window, action);
        QVERIFY(a);
        QVERIFY(f.window->tlbMain->actions().contains(a));
        QCOMPARE(a->shortcut(), QKeySequence(keys));
        QCOMPARE(a->toolTip(), hint);
        // No other command of the window answers the same keys.
        for (QAction* other : f.window->findChildren<QAction*>())
            if (other != a && !other->shortcut().isEmpty())
                QVERIFY2(other->shortcut() != a->shortcut(), qPrintable(other->text()));
    }

    void shortcutsRunTheirCommands()
    {
        SpinMainFixture f;
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        f.setArticle(QStringLiteral("{a|b} c"));
        QWidget* article = f.window->editor().widget();
        article->setFocus();

        QTest::keyClick(article, Qt::Key_F7);
        QVERIFY(f.window->liveSpellingEnabled());
        int optionsShown = 0;
        f.window->setSpellingOptionsRunner([&optionsShown](TfrmMain&) { ++optionsShown; });
        QTest::keyClick(article, Qt::Key_F7, Qt::ShiftModifier);
        QCOMPARE(optionsShown, 1);

        QSignalSpy tokens(f.window->actAutoTokens, &QAction::triggered);
        QTest::keyClick(article, Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(tokens.size(), 1);

        QStringList shown;
        for (const Qt::Key key : {Qt::Key_R, Qt::Key_M}) {
            // The main window is active again once a dialog before has closed.
            f.window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
            f.whenModal<QDialog>([&shown](QDialog& dialog) {
                shown << dialog.windowTitle();
                dialog.reject();
            });
            QTest::keyClick(article, key, Qt::ControlModifier);
        }
        QCOMPARE(shown, (QStringList{"Spin Article", "Multiple Spin"}));
        QCOMPARE(f.window->editor().text(), QStringLiteral("{a|b} c"));
    }

    void spinArticleWindowHasShortcutsInItsHints()
    {
        RandomSource random;
        ScriptedDialogs dialogs;
        RecordingClipboard clipboard;
        TfrmSpinArticle form(QStringLiteral("{a|b}"), random, dialogs, clipboard, QString());
        QStringList hints;
        for (QAction* action : form.tlbSpin->actions())
            if (!action->isSeparator())
                hints << action->toolTip() + action->shortcut().toString();
        QCOMPARE(hints, (QStringList{" Save File (Ctrl+S) Ctrl+S", " Spin Again (Ctrl+R) Ctrl+R",
                                     " Copy (Ctrl+C) Ctrl+C", " Cut (Ctrl+X) Ctrl+X",
                                     " Paste (Ctrl+V) Ctrl+V"}));
    }

    void placeholderBlankGoesWithTheFirstClickOrKey_data()
    {
        QTest::addColumn<bool>("click");
        QTest::addColumn<int>("key");
        QTest::newRow("a click") << true << 0;
        QTest::newRow("End") << false << int(Qt::Key_End);
        QTest::newRow("Right") << false << int(Qt::Key_Right);
    }

    void placeholderBlankGoesWithTheFirstClickOrKey()
    {
        QFETCH(bool, click);
        QFETCH(int, key);
        SpinMainFixture f;
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        f.window->actNewArticleExecute();
        QCOMPARE(f.window->editor().text(), QStringLiteral(" "));
        QPlainTextEdit* article = f.window->editor().widget();
        article->setFocus();
        if (click)
            QTest::mouseClick(article->viewport(), Qt::LeftButton, {}, QPoint(40, 8));
        else
            QTest::keyClick(article, Qt::Key(key));
        QCOMPARE(f.window->editor().text(), QString());
        QTest::keyClicks(article, QStringLiteral("abc"));
        f.dialogs.answers << f.path(QStringLiteral("new.txt"));
        f.window->actSaveArticleExecute();
        QCOMPARE(f.readFile(QStringLiteral("new.txt")), QByteArray("abc\r\n"));
        // Nothing typed yet: the next New has nothing to ask about once the blank is gone.
        f.window->actNewArticleExecute();
        QTest::mouseClick(article->viewport(), Qt::LeftButton, {}, QPoint(40, 8));
        f.window->actNewArticleExecute();
        QVERIFY(f.messages.questions.isEmpty());
    }

    void failedSaveTakesAnEarlierSuccessAway()
    {
        SpinMainFixture f;
        f.setArticle(QStringLiteral("text"));
        f.dialogs.answers << f.path(QStringLiteral("good.txt"));
        f.window->actSaveArticleExecute();
        QCOMPARE(f.window->statusText(), QStringLiteral("Article saved successfully."));
        f.dialogs.answers << f.path(QStringLiteral("no such folder/bad.txt"));
        QVERIFY_THROWS_EXCEPTION(ActionError, f.window->actSaveArticleExecute());
        QCOMPARE(f.window->statusText(), QString());
    }

    void spinningAnArticleWithSyntaxProblemsAsksFirst_data()
    {
        QTest::addColumn<bool>("multiple");
        QTest::addColumn<bool>("goOn");
        QTest::newRow("Spin Article, cancelled") << false << false;
        QTest::newRow("Spin Article, go on") << false << true;
        QTest::newRow("Multiple Spin, cancelled") << true << false;
        QTest::newRow("Multiple Spin, go on") << true << true;
    }

    void spinningAnArticleWithSyntaxProblemsAsksFirst()
    {
        QFETCH(bool, multiple);
        QFETCH(bool, goOn);
        SpinMainFixture f;
        const QString article = QStringLiteral("{a|b} x|y\r\n} {c|d");
        f.setArticle(article);
        f.messages.answers << goOn;
        bool opened = false;
        f.whenModal<QDialog>([&opened](QDialog& dialog) {
            opened = true;
            dialog.reject();
        });
        if (multiple)
            f.window->actMultipleSpinExecute();
        else
            f.window->actSpinExecute();
        QCOMPARE(f.messages.questions.size(), 1);
        // Every place the check finds, as "loomcraft-cli check" names it.
        const SpinSyntaxReport report = CheckSpinSyntax(article);
        QVERIFY(report.problems.size() >= 2);
        for (const SpinSyntaxProblem& problem : report.problems)
            QVERIFY2(f.messages.questions.first().contains(problem.toString()), qPrintable(problem.toString()));
        QCOMPARE(opened, goOn);
        QCOMPARE(f.window->editor().text(), article);

        // A sound article is spun without a question.
        f.setArticle(QStringLiteral("{a|b} c"));
        f.whenModal<QDialog>([](QDialog& dialog) { dialog.reject(); });
        if (multiple)
            f.window->actMultipleSpinExecute();
        else
            f.window->actSpinExecute();
        QCOMPARE(f.messages.questions.size(), 1);
    }

    void fileWithNulOpensWithANote()
    {
        SpinMainFixture f;
        f.writeFile(QStringLiteral("binary.txt"), QByteArray("abc\0def\r\nghi", 12));
        QVERIFY(f.window->OpenArticleFile(f.path(QStringLiteral("binary.txt"))));
        // The reading rule stays: the text ends at the NUL.
        QCOMPARE(f.window->editor().text(), QStringLiteral("abc\r\n"));
        QCOMPARE(f.window->statusText(),
                 QStringLiteral("Only the text before the first NUL byte of binary.txt was read: the rest "
                                "of the file is not text."));
        f.writeFile(QStringLiteral("plain.txt"), QByteArray("abc\r\n"));
        QVERIFY(f.window->OpenArticleFile(f.path(QStringLiteral("plain.txt"))));
        QCOMPARE(f.window->statusText(), QString());
    }

    void enterInTheWordFieldAddsTheWord()
    {
        TfrmSpellingOptions dialog(SpellingOptions(), {QStringLiteral("en_US")}, {QStringLiteral("alpha")});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.edtWord->setFocus();
        QTest::keyClicks(dialog.edtWord, QStringLiteral("zorkle"));
        QTest::keyClick(dialog.edtWord, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.words(), (QStringList{"alpha", "zorkle"}));
        QVERIFY(dialog.edtWord->text().isEmpty());
        // With nothing typed, Enter closes the dialog with OK as before.
        QTest::keyClick(dialog.edtWord, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void outOfRangeNumbersAreRefused_data()
    {
        QTest::addColumn<bool>("similarityField");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byOkButton");
        QTest::newRow("150 % by Enter") << true << "150" << false;
        QTest::newRow("150 % by the Ok button") << true << "150" << true;
        QTest::newRow("0 % by Enter") << true << "0" << false;
        QTest::newRow("0 articles by the Ok button") << false << "0" << true;
        QTest::newRow("200000 articles by Enter") << false << "200000" << false;
    }

    void outOfRangeNumbersAreRefused()
    {
        QFETCH(bool, similarityField);
        QFETCH(QString, typed);
        QFETCH(bool, byOkButton);
        ScriptedMessages messages;
        ScriptedDialogs dialogs;
        TfrmMultiple dialog(QStringLiteral("{a|b}"), messages, dialogs);
        dialog.edtArticleName->setText(QStringLiteral("post"));
        dialog.edtOutputFolder->setText(QDir::tempPath());
        dialog.setMaxSimilarity(40);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QSpinBox* field = similarityField ? dialog.speMaxSimilarity : dialog.speNumbArticles;
        const int before = field->value();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, typed);
        QCOMPARE(field->text(), typed);
        if (byOkButton)
            QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
        else
            QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
        QVERIFY(dialog.isVisible());
        QCOMPARE(messages.informations,
                 QStringList{CheckedSpinBox::outOfRangeMessage(typed, field->minimum(), field->maximum())});
        QCOMPARE(field->value(), before);
        QCOMPARE(field->text(), QString::number(before));
        // A number in range goes through.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QStringLiteral("7"));
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(field->value(), 7);
    }
};

QTEST_MAIN(TestMainWindowKeys)
#include "tst_mainwindow_keys.moc"
