#include "../common/DarkTheme.h"
#include "ActionError.h"
#include "FAdvanced.h"
#include "MainWindowFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>

namespace {

// A main window on the "Advanced Suffler" settings with the given tips and titles.
TfrmMain& prepared(MainWindowFixture& f, const QString& tips, const QString& titles, int perParagraph,
                   int paragraphs, bool groupTitles)
{
    TfrmMain& w = f.create();
    w.rchSourceTips->setPlainText(tips);
    w.rchSourceTitles->setPlainText(titles);
    w.speASTPPIni->setValue(perParagraph);
    w.speASPPAIni->setValue(paragraphs);
    w.chkASGroupTitles->setChecked(groupTitles);
    return w;
}

} // namespace

class TestAdvancedWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Under a dark desktop theme the source panes, the fixed title and the Super Article's
    // panes keep their text readable on a light background.
    void readableInADarkTheme()
    {
        const DarkTheme dark;
        MainWindowFixture f;
        TfrmMain& w = prepared(f, "A\nB", "", 1, 2, false);
        QCOMPARE(DarkTheme::unreadablePanes(w), QStringList());
        QStringList output{"<not shown>"};
        w.setModalRunner([&](TfrmAdvanced& out) { output = DarkTheme::unreadablePanes(out); });
        w.btnGenerateAdvanced->click();
        QCOMPARE(output, QStringList());
    }

    void superArticleWindowShowsSavesAndCopies()
    {
        MainWindowFixture f;
        TfrmMain& w = prepared(f, "A\nB\nC\nD\nE\nF", "Title A\n\nTitle B", 2, 3, true);
        int shown = 0;
        w.setModalRunner([&](TfrmAdvanced& out) {
            ++shown;
            QVERIFY(w.flags().Busy);
            out.show();
            QCOMPARE(out.windowTitle(), QStringLiteral("Advanced Suffler Output"));
            QVERIFY(!(out.windowFlags() & Qt::WindowCloseButtonHint));
            QCOMPARE(out.rchTitles->toPlainText(), QStringLiteral("{Title A|Title B}"));
            QCOMPARE(out.lblNumTitles->text(), QStringLiteral("1 title(s)"));
            QCOMPARE(out.lblNumTips->text(), QStringLiteral("3 paragraph(s)"));

            f.dialogs.answers = {f.path("content"), QString(), f.path("title.txt")};
            out.btnSaveTips->click();
            const QByteArray content = f.readFile("content.txt");
            QCOMPARE(content.count("}\r\n"), 3);
            QVERIFY(content.endsWith("}\r\n"));
            QCOMPARE(content.count("\r\n\r\n"), 2);
            for (const char* tip : {"A", "B", "C", "D", "E", "F"})
                QCOMPARE(content.count(tip), 1);
            out.btnSaveTitles->click(); // Cancel
            out.btnSaveTitles->click();
            QCOMPARE(f.readFile("title.txt"), QByteArray("{Title A|Title B}"));

            out.bsSkinButton1->click();
            QCOMPARE(f.clipboard.text(), QStringLiteral("{Title A|Title B}"));
            out.bsSkinButton2->click();
            QCOMPARE(f.clipboard.text().count(u'\n'), 5);
            QCOMPARE(f.messages.informations,
                     (QStringList{"The Article Title section was copied to Clipboard",
                                  "The Article Content section was copied to Clipboard"}));

            // Editing updates a counter only on a key release in its pane.
            out.rchTitles->clear();
            QCOMPARE(out.lblNumTitles->text(), QStringLiteral("1 title(s)"));
            MainWindowFixture::type(out.rchTitles, QStringLiteral("x\ny"));
            QCOMPARE(out.lblNumTitles->text(), QStringLiteral("2 title(s)"));
            out.btnClose->click();
            QVERIFY(!out.isVisible());
        });
        w.btnGenerateAdvanced->click();
        QCOMPARE(shown, 1);
        QCOMPARE(w.statusText(), QStringLiteral("Process completed successfully!"));
        QVERIFY(!w.flags().Busy && !w.flags().StopRequested);
    }

    // Each launch reseeds once at start: two launches (two seed sources) give different first
    // Super Articles from the same tips, and generating does not reseed again.
    void firstSuperArticleDiffersBetweenLaunches()
    {
        QStringList firsts;
        for (std::uint64_t launch : {1u, 2u}) {
            MainWindowFixture f;
            f.seeded = SeededRandom(launch);
            TfrmMain& w = prepared(f, "A\nB\nC\nD\nE\nF\nG\nH\nI\nJ", "", 3, 3, false);
            QCOMPARE(f.seeded.seeds->reseeds, 1);
            w.setModalRunner([&](TfrmAdvanced& out) { firsts << out.rchTips->toPlainText(); });
            w.btnGenerateAdvanced->click();
            QCOMPARE(f.seeded.seeds->reseeds, 1);
        }
        QCOMPARE(firsts.size(), 2);
        QVERIFY2(firsts[0] != firsts[1], qPrintable(firsts[0]));
    }

    void ungroupedTitlesLeaveTheTitlePaneEmpty()
    {
        MainWindowFixture f;
        TfrmMain& w = prepared(f, "Alpha\nBeta", "", 1, 2, false);
        QString titles, content, counter;
        w.setModalRunner([&](TfrmAdvanced& out) {
            out.show();
            titles = out.rchTitles->toPlainText();
            content = out.rchTips->toPlainText();
            counter = out.lblNumTitles->text();
        });
        w.btnGenerateAdvanced->click();
        QCOMPARE(titles, QString());
        QCOMPARE(counter, QStringLiteral("0 title(s)"));
        QVERIFY(content == "{Alpha}\n\n{Beta}\n" || content == "{Beta}\n\n{Alpha}\n");
    }

    void tooFewTipsAbortsWithoutWindow()
    {
        MainWindowFixture f;
        TfrmMain& w = prepared(f, "A\nB\nC\nD\nE", "", 3, 2, false);
        bool busyDuringMessage = false;
        f.messages.onInformation = [&](const QString&) { busyDuringMessage = w.flags().Busy; };
        w.setModalRunner([](TfrmAdvanced&) { QFAIL("no window expected"); });
        w.btnGenerateAdvanced->click();
        QCOMPARE(f.messages.informations,
                 QStringList{"You need at least 6 tips to generate your \"Super Article\" with these settings."});
        QVERIFY(busyDuringMessage);
        QCOMPARE(w.statusText(), QStringLiteral("Process aborted by software."));
        QVERIFY(!w.flags().Busy && !w.flags().StopRequested);

        // A new attempt is possible.
        w.speASPPAIni->setValue(1);
        bool shown = false;
        w.setModalRunner([&](TfrmAdvanced&) { shown = true; });
        w.btnGenerateAdvanced->click();
        QVERIFY(shown);
    }

    void checksShowMessageAndFocus()
    {
        MainWindowFixture f;
        TfrmMain& w = prepared(f, "  \n", "", 1, 1, true);
        w.btnGenerateAdvanced->click();
        QCOMPARE(f.messages.informations.last(), QStringLiteral("Please enter tips to generate your articles."));
        QCOMPARE(w.focusWidget(), w.rchSourceTips);
        w.rchSourceTips->setPlainText(QStringLiteral("tip"));
        w.btnGenerateAdvanced->click();
        QCOMPARE(f.messages.informations.last(),
                 QStringLiteral("Please provide at least one title in your list if you want to use these settings."));
        QCOMPARE(w.focusWidget(), w.rchSourceTitles);
        QCOMPARE(w.statusText(), QString());
    }

    void failedSaveKeepsTheWindowOpen()
    {
        MainWindowFixture f;
        TfrmMain& w = prepared(f, "A", "", 1, 1, false);
        bool threw = false;
        w.setModalRunner([&](TfrmAdvanced& out) {
            out.show();
            f.dialogs.answers = {f.path("missing/folder/out.txt")};
            try {
                out.btnSaveTipsClick();
            } catch (const ActionError&) {
                threw = true;
            }
            QVERIFY(out.isVisible());
            QCOMPARE(out.rchTips->toPlainText(), QStringLiteral("{A}\n"));
        });
        w.btnGenerateAdvanced->click();
        QVERIFY(threw);
    }
};

QTEST_MAIN(TestAdvancedWindow)
#include "tst_fadvanced.moc"
