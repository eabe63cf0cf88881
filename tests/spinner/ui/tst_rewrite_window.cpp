#include "../common/CountingSeedSource.h"
#include "../common/DarkTheme.h"
#include "../shuffler/ScriptedServices.h"

#include "ActionError.h"
#include "FMain.h"
#include "FRewrite.h"
#include "RandomSource.h"
#include "ScreenFit.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QToolBar>

namespace {

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The spun-article window on an article, with scripted dialogs and clipboard.
struct SpinWindowFixture {
    explicit SpinWindowFixture(const QString& article, const QString& lastOpened = {},
                               bool zeroSeeds = false)
        : random(77, zeroSeeds)
        , form(article, *random.random, dialogs, clipboard, lastOpened)
    {
    }
    CountingRandom random;
    ScriptedDialogs dialogs;
    RecordingClipboard clipboard;
    TfrmSpinArticle form;

    QString shown() const { return form.memArticle->toPlainText(); }
    void select(int from, int to)
    {
        QTextCursor cursor = form.memArticle->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        form.memArticle->setTextCursor(cursor);
    }
};

} // namespace

class TestRewriteWindow : public QObject {
    Q_OBJECT

private slots:
    // Under a dark desktop theme the article box and the main window's article keep dark
    // text on a light background.
    void readableInADarkTheme()
    {
        const DarkTheme dark;
        SpinWindowFixture f("{a|b}");
        QCOMPARE(DarkTheme::unreadablePanes(f.form), QStringList());
        RandomSource random;
        ScriptedMessages messages;
        TfrmMain main(random, messages, f.dialogs, f.clipboard);
        QCOMPARE(DarkTheme::unreadablePanes(main), QStringList());
    }

    void looksAsDesigned()
    {
        SpinWindowFixture f("{a|b}");
        QCOMPARE(f.form.windowTitle(), "Spin Article");
        // The designed size, as far as the screen has room for it.
        QCOMPARE(f.form.size(),
                 QSize(665, 441).boundedTo(f.form.screen()->availableGeometry().size() - kWindowFrameAllowance));
        QVERIFY(f.form.isModal());
        QCOMPARE(f.form.lblInfo->text(), "This is a unique version of your article. You can spin "
                                         "again to generate new versions.");
        QCOMPARE(f.form.tlbSpin->height(), 40);
        QCOMPARE(f.form.lblInfo->height(), 32);
        QStringList hints;
        for (QAction* action : f.form.tlbSpin->actions()) {
            hints.append(action->isSeparator() ? "|" : action->toolTip());
            if (!action->isSeparator())
                QVERIFY(!action->icon().pixmap(24).isNull());
        }
        // Each hint names its command's shortcut.
        QCOMPARE(hints, QStringList({" Save File (Ctrl+S) ", " Spin Again (Ctrl+R) ", "|", " Copy (Ctrl+C) ",
                                     " Cut (Ctrl+X) ", " Paste (Ctrl+V) "}));
        QCOMPARE(f.form.memArticle->font().family(), "Arial");
        QCOMPARE(f.form.memArticle->font().pixelSize(), 13);
        QVERIFY(!f.form.memArticle->isReadOnly());
        QCOMPARE(f.form.memArticle->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }

    void spinAgain_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("expected"); // with every draw taking the first alternative
        QTest::newRow("nominal") << "{a|b}" << "a";
        QTest::newRow("untrimmed") << " {a|b} " << " a ";
        QTest::newRow("lines") << "{one|two}\r\nline {x|y}\r\n" << "one\nline x\n";
        QTest::newRow("blank article does nothing") << " \r\n\t" << "typed";
    }

    void spinAgain()
    {
        QFETCH(QString, article);
        QFETCH(QString, expected);
        SpinWindowFixture f(article, {}, true);
        f.form.memArticle->setPlainText("typed");
        f.form.actSpinAgainExecute();
        QCOMPARE(f.shown(), expected);
    }

    void spinAgainDrawsAnew()
    {
        SpinWindowFixture f("{a|b|c|d}");
        QSet<QString> seen;
        for (int i = 0; i < 40; ++i) {
            f.form.actSpinAgainExecute();
            seen.insert(f.shown());
        }
        QCOMPARE(seen, QSet<QString>({"a", "b", "c", "d"}));
    }

    void saveFileWritesTheShownText()
    {
        QTemporaryDir dir;
        const QString opened = dir.filePath("article.txt");
        SpinWindowFixture f("{a|b}", opened);
        f.form.memArticle->setPlainText("edited\nby hand");
        f.dialogs.answers = {dir.filePath("out")};
        f.form.actSaveFileExecute();
        QCOMPARE(f.dialogs.calls.size(), 1);
        QCOMPARE(f.dialogs.calls[0].kind, "save");
        QCOMPARE(f.dialogs.calls[0].title, "Save file");
        QCOMPARE(f.dialogs.calls[0].folder, opened);
        QCOMPARE(FileBytes(dir.filePath("out.txt")), QByteArray("edited\r\nby hand\r\n"));
        QCOMPARE(f.shown(), "edited\nby hand");
    }

    void saveFileCancelledOrWithoutOpenedFile()
    {
        SpinWindowFixture f("{a|b}");
        f.form.actSaveFileExecute(); // cancelled: nothing to check but that nothing fails
        QCOMPARE(f.dialogs.calls.size(), 1);
        QCOMPARE(f.dialogs.calls[0].folder, QCoreApplication::applicationDirPath() + "/");
    }

    void saveFailureKeepsTheText()
    {
        QTemporaryDir dir;
        SpinWindowFixture f("{a|b}");
        f.form.memArticle->setPlainText("keep me");
        f.dialogs.answers = {dir.filePath("missing/out.txt")};
        QVERIFY_THROWS_EXCEPTION(ActionError, f.form.actSaveFileExecute());
        QCOMPARE(f.shown(), "keep me");
        QVERIFY(!QFile::exists(dir.filePath("missing/out.txt")));
    }

    void clipboardActions()
    {
        SpinWindowFixture f("{a|b}");
        f.form.memArticle->setPlainText("one two\nthree");
        f.select(4, 11);
        f.form.actCopyExecute();
        QCOMPARE(f.clipboard.text(), "two\nthr");
        QCOMPARE(f.shown(), "one two\nthree");

        f.select(0, 4);
        f.form.actCutExecute();
        QCOMPARE(f.clipboard.text(), "one ");
        QCOMPARE(f.shown(), "two\nthree");

        f.select(0, 3);
        f.form.actPasteExecute();
        QCOMPARE(f.shown(), "one \nthree");

        f.select(1, 1);
        f.clipboard.setText("kept");
        f.form.actCopyExecute(); // nothing selected: the clipboard stays
        QCOMPARE(f.clipboard.text(), "kept");
    }
};

QTEST_MAIN(TestRewriteWindow)
#include "tst_rewrite_window.moc"
