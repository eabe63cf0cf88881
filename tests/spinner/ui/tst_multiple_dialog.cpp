#include "../shuffler/ScriptedServices.h"

#include "DocumentsFolder.h"
#include "FMultiple.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct DialogFixture {
    explicit DialogFixture(const QString& article = "{a|b} {c|d}")
        : form(article, messages, dialogs)
    {
    }
    ScriptedMessages messages;
    ScriptedDialogs dialogs;
    TfrmMultiple form;
};

} // namespace

class TestMultipleDialog : public QObject {
    Q_OBJECT

private slots:
    void startsAsDesigned()
    {
        DialogFixture f(QString("{a|b}").repeated(20));
        QCOMPARE(f.form.windowTitle(), "Multiple Spin");
        QVERIFY(f.form.isModal());
        QCOMPARE(f.form.lblIntro->text(), "Here you can generate multiple versions of your article "
                                          "and export to a folder as text files.");
        QCOMPARE(f.form.lblArticleName->text(), "Article Name:");
        QCOMPARE(f.form.lblOutputFolder->text(), "Output Folder:");
        QCOMPARE(f.form.lblNumbArticles->text(), "Maximum Number of Articles to Generate:");
        QCOMPARE(f.form.lblOnlyApply->text(), "(Only apply if you add enougth spin tokens to create "
                                              "more than this amount of unique articles)");
        QVERIFY(f.form.lblOnlyApply->wordWrap());
        QCOMPARE(f.form.lblVersionCount->text(), "This article can produce up to 1,048,576 versions.");
        QCOMPARE(f.form.edtArticleName->text(), "");
        QCOMPARE(f.form.edtOutputFolder->text(), "");
        QCOMPARE(f.form.speNumbArticles->value(), 10);
        QCOMPARE(f.form.speNumbArticles->minimum(), 1);
        QCOMPARE(f.form.speNumbArticles->maximum(), 100000);
        QCOMPARE(f.form.speNumbArticles->singleStep(), 1);
        QCOMPARE(f.form.lblAtMost->text(), "At most");
        QCOMPARE(f.form.lblAlike->text(), "% alike to another version");
        QCOMPARE(f.form.speMaxSimilarity->value(), 100);
        QCOMPARE(f.form.speMaxSimilarity->minimum(), 1);
        QCOMPARE(f.form.speMaxSimilarity->maximum(), 100);
        QCOMPARE(f.form.btnBrowse->text(), "Browse");
        QCOMPARE(f.form.btnOk->text(), "Ok");
        QCOMPARE(f.form.bsSkinButton1->text(), "Cancel");
        for (QPushButton* button : {f.form.btnBrowse, f.form.btnOk, f.form.bsSkinButton1})
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }

    void focusMovesNameFolderNumber()
    {
        DialogFixture f;
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        f.form.activateWindow();
        f.form.edtArticleName->setFocus();
        QTRY_VERIFY(f.form.edtArticleName->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(f.form.edtOutputFolder->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(f.form.speNumbArticles->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(f.form.speMaxSimilarity->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(f.form.edtArticleName->hasFocus());
    }

    // However many versions the article can give, the dialog keeps its design width on the
    // screen and its buttons inside it.
    void keepsItsWidthAtAnyCount_data()
    {
        QTest::addColumn<int>("pairs");
        QTest::newRow("seven digits") << 20;
        QTest::newRow("sixteen digits") << 50;
        QTest::newRow("6,021 digits") << 20000;
    }
    void keepsItsWidthAtAnyCount()
    {
        QFETCH(int, pairs);
        DialogFixture f(QString("{a|b}").repeated(pairs));
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        QCOMPARE(f.form.width(), 520);
        QVERIFY(f.form.minimumSizeHint().width() <= 520);
        for (QPushButton* button : {f.form.btnOk, f.form.bsSkinButton1, f.form.btnBrowse})
            QVERIFY2(f.form.rect().contains(button->geometry()), qPrintable(button->text()));
    }

    // Enter in any field presses Ok, which checks the fields as a click does.
    void enterPressesOk_data()
    {
        QTest::addColumn<int>("field"); // 0 name, 1 folder, 2 number
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("in the name") << 0 << "art" << "";
        QTest::newRow("in the folder") << 1 << "art" << "";
        QTest::newRow("in the number") << 2 << "art" << "";
        QTest::newRow("checks still apply") << 0 << " " << "Please enter a valid Article Name.";
    }
    void enterPressesOk()
    {
        QFETCH(int, field);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QTemporaryDir dir;
        DialogFixture f;
        QVERIFY(f.form.btnOk->isDefault());
        f.form.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        QTest::keyClicks(f.form.edtArticleName, name);
        f.form.edtOutputFolder->setText(dir.path());
        QWidget* target = QList<QWidget*>{f.form.edtArticleName, f.form.edtOutputFolder,
                                          f.form.speNumbArticles}[field];
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        if (message.isEmpty()) {
            QCOMPARE(f.form.result(), int(QDialog::Accepted));
            QVERIFY(!f.form.isVisible());
        } else {
            QCOMPARE(f.messages.informations, QStringList{message});
            QVERIFY(f.form.isVisible());
        }
    }

    void spinBoxClampsToItsRange()
    {
        DialogFixture f;
        f.form.speNumbArticles->setValue(0);
        QCOMPARE(f.form.articleCount(), 1);
        f.form.speNumbArticles->setValue(100001);
        QCOMPARE(f.form.articleCount(), 100000);
    }

    void okChecksTheFields_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder"); // "<tmp>" stands for an existing folder
        QTest::addColumn<QString>("message"); // empty: the dialog closes with OK
        QTest::newRow("nominal") << "art" << "<tmp>" << "";
        QTest::newRow("padded name and folder") << " art " << "  <tmp>\t" << "";
        QTest::newRow("blank name") << "   " << "<tmp>" << "Please enter a valid Article Name.";
        QTest::newRow("name before folder") << "" << "" << "Please enter a valid Article Name.";
        QTest::newRow("missing folder") << "art" << "<tmp>/missing" << "Please enter a valid Output Folder.";
        QTest::newRow("blank folder") << "art" << "  " << "Please enter a valid Output Folder.";
    }

    void okChecksTheFields()
    {
        QFETCH(QString, name);
        QFETCH(QString, folder);
        QFETCH(QString, message);
        QTemporaryDir dir;
        folder.replace("<tmp>", dir.path());
        DialogFixture f;
        f.form.show();
        f.form.edtArticleName->setText(name);
        f.form.edtOutputFolder->setText(folder);
        QTest::mouseClick(f.form.btnOk, Qt::LeftButton);
        if (message.isEmpty()) {
            QVERIFY(f.messages.informations.isEmpty());
            QCOMPARE(f.form.result(), int(QDialog::Accepted));
            QCOMPARE(f.form.articleName(), name);
            QCOMPARE(f.form.outputFolder(), dir.path());
        } else {
            QCOMPARE(f.messages.informations, QStringList({message}));
            QVERIFY(f.form.isVisible());
        }
    }

    void cancelCloses()
    {
        DialogFixture f;
        f.form.show();
        f.form.edtArticleName->setText("art");
        QTest::mouseClick(f.form.bsSkinButton1, Qt::LeftButton);
        QCOMPARE(f.form.result(), int(QDialog::Rejected));
        QVERIFY(!f.form.isVisible());
    }

    void browse_data()
    {
        QTest::addColumn<QString>("typed");  // "<tmp>" stands for an existing folder
        QTest::addColumn<QString>("answer"); // the folder the user confirms; empty for Cancel
        QTest::addColumn<QString>("start");  // "<docs>" the documents folder
        QTest::addColumn<QString>("result");
        QTest::newRow("starts in the typed folder") << "<tmp>" << "<tmp>/sub" << "<tmp>" << "<tmp>/sub";
        QTest::newRow("documents when the typed one is missing")
            << "<tmp>/missing" << "<tmp>/sub" << "<docs>" << "<tmp>/sub";
        QTest::newRow("documents when empty") << "" << "<tmp>" << "<docs>" << "<tmp>";
        QTest::newRow("cancel keeps the text") << "typed" << "" << "<docs>" << "typed";
        QTest::newRow("a vanished choice keeps the text") << "typed" << "<tmp>/gone" << "<docs>" << "typed";
    }

    void browse()
    {
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        QFETCH(QString, start);
        QFETCH(QString, result);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        const auto docs = GetDocumentsFolder();
        QVERIFY(docs.ok());
        for (QString* text : {&typed, &answer, &start, &result})
            text->replace("<tmp>", dir.path()).replace("<docs>", docs.value());
        DialogFixture f;
        f.form.edtOutputFolder->setText(typed);
        f.dialogs.answers = {answer};
        f.form.btnBrowseClick();
        QCOMPARE(f.dialogs.calls.size(), 1);
        QCOMPARE(f.dialogs.calls[0].kind, "folder");
        QCOMPARE(f.dialogs.calls[0].title, "Select folder");
        QCOMPARE(f.dialogs.calls[0].folder, start);
        QCOMPARE(f.form.edtOutputFolder->text(), result);
    }
};

QTEST_MAIN(TestMultipleDialog)
#include "tst_multiple_dialog.moc"
