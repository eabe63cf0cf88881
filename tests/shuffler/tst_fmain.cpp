#include "../common/FileSizeLimit.h"
#include "../common/ReadOnlyFolder.h"
#include "ActionError.h"
#include "MainWindowFixture.h"
#include "Resemblance.h"
#include "SettingsFile.h"
#include "ShingleSet.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QWindow>

#include <optional>

Q_DECLARE_METATYPE(ShufflerSettings)

namespace {

QByteArray entry(const char* key, const char* value)
{
    return QByteArray("<%%") + key + "%%>" + value + "<%%/" + key + "%%>\r\n";
}

// What the controls show, read back as a record.
ShufflerSettings shownByControls(const TfrmMain& w)
{
    ShufflerSettings s;
    s.RSArticlesToCreate = w.speRSArticlesToCreate->value();
    s.RSPPAIni = w.speRSPPAIni->value();
    s.RSPPAEnd = w.speRSPPAEnd->value();
    s.RSInsertTitles = w.chkRSInsertTitles->isChecked();
    s.RSFixedTitle = w.rbtRSFixedTitle->isChecked();
    s.FixedTitle = w.memFixedTitle->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    s.RSRandomTitle = w.rbtRSRandomTitle->isChecked();
    s.RSPrefixFileName = w.rbtRSPrefixFileName->isChecked();
    s.RSPrefix = w.edtRSPrefix->text();
    s.RSUseTitles = w.rbtRSUseTitles->isChecked();
    s.BrowseRSOutputFolder = w.edtBrowseRSOutputFolder->text();
    s.ASTPPIni = w.speASTPPIni->value();
    s.ASPPAIni = w.speASPPAIni->value();
    s.ASGroupTitles = w.chkASGroupTitles->isChecked();
    return s;
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void firstStartShowsDefaultsAndWritesNothing()
    {
        MainWindowFixture f;
        TfrmMain& w = f.create();
        QCOMPARE(w.windowTitle(), QStringLiteral("Tipweaver"));
        QCOMPARE(w.pgcMain->currentIndex(), 0);
        QCOMPARE(w.pgcMain->tabText(0), QStringLiteral("Random Suffler"));
        QCOMPARE(w.pgcMain->tabText(1), QStringLiteral("Advanced Suffler"));
        QCOMPARE(w.settings(), ShufflerSettings());
        QCOMPARE(shownByControls(w), ShufflerSettings());
        QVERIFY(!w.memFixedTitle->isEnabled());
        QCOMPARE(w.lblNumTitles->text(), QStringLiteral("0 title(s)"));
        QCOMPARE(w.lblNumTips->text(), QStringLiteral("0 tip(s)"));
        QCOMPARE(w.statusText(), QString());
        QVERIFY(w.titlesSaved() && w.tipsSaved());
        QVERIFY(!QFile::exists(f.settingsPath()));
    }

    // The window holds what the controls make of the stored values, and writes nothing.
    void storedSettingsReachRecordAndControls_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("expectAbout");
        QTest::newRow("abc for an integer") << entry("RSPPAIni", "abc") << "RSPPAIni 5";
        QTest::newRow("booleans") << entry("RSInsertTitles", "false") + entry("ASGroupTitles", "2.5")
                                  << "insert off, group on";
        QTest::newRow("yes falls back") << entry("RSInsertTitles", "yes") << "insert on";
        QTest::newRow("out of order") << entry("RSPPAEnd", "3") + entry("RSArticlesToCreate", "20")
                                      << "RSPPAEnd 8";
        QTest::newRow("clamping") << entry("RSArticlesToCreate", "200000") + entry("RSPPAIni", "0")
                                         + entry("RSPPAEnd", "5000") + entry("ASPPAIni", "0")
                                  << "100000, 1, 1000, 1";
        QTest::newRow("both radio options true")
            << entry("RSFixedTitle", "-1") + entry("FixedTitle", "Mine") + entry("RSRandomTitle", "-1")
                   + entry("RSPrefixFileName", "-1") + entry("RSUseTitles", "-1")
            << "fixed and suffix win";
        QTest::newRow("both radio options false")
            << entry("RSFixedTitle", "0") + entry("RSRandomTitle", "0") + entry("RSPrefixFileName", "0")
                   + entry("RSUseTitles", "0")
            << "neither selected";
        QTest::newRow("random titles and names by titles")
            << entry("RSRandomTitle", "True") + entry("RSPrefixFileName", "false") + entry("RSUseTitles", "1")
            << "titles name the files";
        QTest::newRow("missing RSPrefix") << entry("ASTPPIni", "7") << "empty suffix";
        QTest::newRow("two-line fixed title") << entry("RSFixedTitle", "-1") + entry("FixedTitle", "One\r\nTwo")
                                              << "two lines";
    }

    void storedSettingsReachRecordAndControls()
    {
        QFETCH(QByteArray, file);
        MainWindowFixture f;
        f.writeFile(QStringLiteral("sufflesett.dat"), file);
        TfrmMain& w = f.create();
        const ShufflerSettings expected = AsControlsHoldIt(ParseShufflerSettings(QString::fromUtf8(file)));
        QCOMPARE(w.settings(), expected);
        QCOMPARE(shownByControls(w), expected);
        QCOMPARE(w.memFixedTitle->isEnabled(), expected.RSFixedTitle);
        QCOMPARE(f.readFile(QStringLiteral("sufflesett.dat")), file);
    }

    void everyChangeWritesTheWholeFile()
    {
        MainWindowFixture f;
        f.writeFile(QStringLiteral("sufflesett.dat"),
                    entry("RSFixedTitle", "-1") + entry("RSRandomTitle", "-1") + entry("ASPPAIni", "0"));
        TfrmMain& w = f.create();
        QCOMPARE(w.speASPPAIni->value(), 1);
        w.chkRSInsertTitles->click();
        QByteArray written = f.readFile(QStringLiteral("sufflesett.dat"));
        QCOMPARE(QString::fromUtf8(written), FormatShufflerSettings(w.settings()));
        QVERIFY(written.contains("<%%RSInsertTitles%%>0<%%/RSInsertTitles%%>\r\n"));
        QVERIFY(written.contains("<%%RSRandomTitle%%>0<%%/RSRandomTitle%%>\r\n"));
        QVERIFY(written.contains("<%%ASPPAIni%%>1<%%/ASPPAIni%%>\r\n"));

        MainWindowFixture::type(w.edtRSPrefix, QStringLiteral("X"));
        QVERIFY(f.readFile(QStringLiteral("sufflesett.dat")).contains("<%%RSPrefix%%>X<%%/RSPrefix%%>"));
        MainWindowFixture::type(w.memFixedTitle, QStringLiteral("A\nB"));
        QCOMPARE(w.settings().FixedTitle, QStringLiteral("A\r\nB"));
        QVERIFY(f.readFile(QStringLiteral("sufflesett.dat")).contains("<%%FixedTitle%%>A\r\nB<%%/FixedTitle%%>"));
        w.speRSPPAEnd->stepUp();
        QCOMPARE(w.settings().RSPPAEnd, 9);
        w.rbtRSRandomTitle->click();
        QVERIFY(!w.memFixedTitle->isEnabled());
        QVERIFY(!w.settings().RSFixedTitle && w.settings().RSRandomTitle);
        w.rbtRSUseTitles->click();
        QVERIFY(!w.settings().RSPrefixFileName && w.settings().RSUseTitles);
        QCOMPARE(QString::fromUtf8(f.readFile(QStringLiteral("sufflesett.dat"))),
                 FormatShufflerSettings(w.settings()));
    }

    // A settings file that cannot be written: the first failure of a run of failures shows
    // a box with the file's name, the others go to the status line, so that a text box can
    // still be typed into; every value stays in effect. A write that succeeds again ends the
    // run: its status text goes, and the next failure shows a box again.
    void failedSettingsWriteIsReportedAndKept_data()
    {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("folder is a file") << false;
        QTest::newRow("read-only folder") << true;
    }
    void failedSettingsWriteIsReportedAndKept()
    {
        QFETCH(bool, readOnlyFolder);
        MainWindowFixture f;
        const QString folder = f.path(QStringLiteral("settings"));
        if (readOnlyFolder)
            QVERIFY(QDir().mkpath(folder));
        else
            f.writeFile(QStringLiteral("settings"), "a file, not a folder");
        std::optional<ReadOnlyFolder> readOnly;
        if (readOnlyFolder) {
            readOnly.emplace(folder);
            if (!readOnly->isReadOnly())
                QSKIP("this machine lets a test make no folder read-only");
        }
        const QString settingsFile = QDir(folder).filePath(QStringLiteral("sufflesett.dat"));
        f.window = std::make_unique<TfrmMain>(
            *f.seeded.random, TfrmMain::Services{f.messages, f.dialogs, f.clipboard, f.shell}, settingsFile);
        f.window->FormCreate();
        f.window->show();
        MainWindowFixture::type(f.window->edtRSPrefix, QStringLiteral("abc"));
        QCOMPARE(f.window->edtRSPrefix->text(), QStringLiteral("articlesabc"));
        QCOMPARE(f.window->settings().RSPrefix, QStringLiteral("articlesabc"));
        QCOMPARE(f.messages.errors.size(), 1);
        QVERIFY2(f.messages.errors[0].contains(QStringLiteral("sufflesett.dat")), qPrintable(f.messages.errors[0]));
        QVERIFY2(f.window->statusText().contains(QStringLiteral("sufflesett.dat")), qPrintable(f.window->statusText()));
        f.window->speASTPPIni->setValue(9);
        QCOMPARE(f.window->settings().ASTPPIni, 9);
        QCOMPARE(f.messages.errors.size(), 1);

        // The folder becomes writable: the next change is written and the run of failures ends.
        readOnly.reset();
        if (!readOnlyFolder) {
            QVERIFY(QFile::remove(folder));
            QVERIFY(QDir().mkpath(folder));
        }
        f.window->speASTPPIni->setValue(10);
        QCOMPARE(f.window->statusText(), QString());
        QFile written(settingsFile);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(written.readAll()), FormatShufflerSettings(f.window->settings()));
        QVERIFY(QFile::remove(settingsFile));
        QVERIFY(QDir().rmdir(folder));
        f.writeFile(QStringLiteral("settings"), "a file again");
        f.window->speASTPPIni->setValue(11);
        QCOMPARE(f.messages.errors.size(), 2);
        QCOMPARE(f.window->settings().ASTPPIni, 11);
    }

    // An installed program's read-only folder may ship a sufflesett.dat: a user without a
    // settings file of their own starts from its values, and changes go to the user's file.
    void startsFromShippedSettingsUntilTheUsersFileExists()
    {
        MainWindowFixture f;
        f.writeFile(QStringLiteral("shipped.dat"), entry("RSPPAIni", "7") + entry("ASTPPIni", "4"));
        const QString users = f.path(QStringLiteral("users.dat"));
        f.window = std::make_unique<TfrmMain>(
            *f.seeded.random, TfrmMain::Services{f.messages, f.dialogs, f.clipboard, f.shell}, users,
            f.path(QStringLiteral("shipped.dat")));
        f.window->FormCreate();
        QCOMPARE(f.window->speRSPPAIni->value(), 7);
        QCOMPARE(f.window->speASTPPIni->value(), 4);
        QVERIFY(!QFile::exists(users));
        f.window->speASPPAIni->setValue(2);
        QCOMPARE(f.readFile(QStringLiteral("users.dat")).count("<%%RSPPAIni%%>7<"), 1);
        QCOMPARE(f.readFile(QStringLiteral("shipped.dat")), entry("RSPPAIni", "7") + entry("ASTPPIni", "4"));
    }

    void loadAndSaveTips()
    {
        MainWindowFixture f;
        TfrmMain& w = f.create();
        f.writeFile(QStringLiteral("tips.txt"), QByteArray("one\n\n  two\nthree", 16));
        f.dialogs.answers = {f.path(QStringLiteral("tips.txt")), f.path(QStringLiteral("saved"))};
        w.btnLoadTips->click();
        QCOMPARE(f.dialogs.calls.at(0).title, QStringLiteral("Select keyword list to import"));
        QCOMPARE(f.dialogs.calls.at(0).filter, QStringLiteral("Text files (*.txt)"));
        QCOMPARE(w.lblNumTips->text(), QStringLiteral("3 tip(s)"));
        QVERIFY(!w.tipsSaved());
        w.btnSaveTips->click();
        QCOMPARE(f.dialogs.calls.at(1).title, QStringLiteral("Export keywords"));
        QCOMPARE(f.readFile(QStringLiteral("saved.txt")), QByteArray("one\r\n\r\n  two\r\nthree"));
        QVERIFY(w.tipsSaved());

        // A cancelled Load Tips still refreshes the counter and marks the pane unsaved.
        w.rchSourceTips->moveCursor(QTextCursor::End);
        MainWindowFixture::type(w.rchSourceTips, QStringLiteral("\nfour"));
        QCOMPARE(w.lblNumTips->text(), QStringLiteral("4 tips(s)"));
        w.btnLoadTips->click();
        QCOMPARE(w.lblNumTips->text(), QStringLiteral("4 tip(s)"));
        QVERIFY(!w.tipsSaved());
    }

    void cancelledLoadTitlesKeepsTypedTitlesGuarded()
    {
        MainWindowFixture f;
        TfrmMain& w = f.create();
        MainWindowFixture::type(w.rchSourceTitles, QStringLiteral("First\n\nSecond"));
        QCOMPARE(w.lblNumTitles->text(), QStringLiteral("2 title(s)"));
        QVERIFY(!w.titlesSaved());
        w.btnLoadTitles->click(); // Cancel
        QVERIFY(!w.titlesSaved());
        f.messages.answers = {false};
        QVERIFY(!w.close());
        QCOMPARE(f.messages.questions.size(), 1);

        f.writeFile(QStringLiteral("titles.txt"), "T1\r\nT2\r\nT3\r\n");
        f.dialogs.answers = {f.path(QStringLiteral("titles.txt"))};
        w.btnLoadTitles->click();
        QCOMPARE(w.lblNumTitles->text(), QStringLiteral("3 title(s)"));
        QVERIFY(w.titlesSaved());
    }

    // A file that cannot be read reports why; one that is gone by the time it is read
    // (chosen, then removed) is passed over quietly. Either way the typed titles stay,
    // still guarded on closing.
    void failedLoadChangesNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("reported");
        QTest::newRow("unreadable") << QStringLiteral("/proc/self/mem") << true;
        QTest::newRow("vanished") << QStringLiteral("vanishing.txt") << false;
    }
    void failedLoadChangesNothing()
    {
        QFETCH(QString, file);
        QFETCH(bool, reported);
        MainWindowFixture f;
        TfrmMain& w = f.create();
        MainWindowFixture::type(w.rchSourceTitles, QStringLiteral("T1\nT2"));
        f.writeFile(QStringLiteral("vanishing.txt"), "other");
        f.dialogs.answers = {QDir(f.dir.path()).filePath(file)};
        QVERIFY(QFile::remove(f.path(QStringLiteral("vanishing.txt"))));
        if (reported) {
            try {
                w.btnLoadTitlesClick();
                QFAIL("no error");
            } catch (const ActionError& e) {
                QVERIFY2(e.message().contains(file), qPrintable(e.message()));
            }
        } else {
            w.btnLoadTitlesClick();
        }
        QCOMPARE(w.rchSourceTitles->toPlainText(), QStringLiteral("T1\nT2"));
        QCOMPARE(w.lblNumTitles->text(), QStringLiteral("2 title(s)"));
        QVERIFY(!w.titlesSaved());
    }

    // A disk that fills up during Save Tips: the reason is reported, the earlier file keeps
    // its bytes, no half-written file is left and the pane stays unsaved.
    void saveTipsOnFullDiskKeepsFileAndPane()
    {
        MainWindowFixture f;
        TfrmMain& w = f.create();
        QDir().mkpath(f.path(QStringLiteral("out")));
        f.writeFile(QStringLiteral("out/tips.txt"), "earlier tips");
        const QString tips = QStringLiteral("a tip that is long enough\n").repeated(2000);
        w.rchSourceTips->setPlainText(tips);
        f.dialogs.answers = {f.path(QStringLiteral("out/tips.txt"))};
        {
            FileSizeLimit disk(16 * 1024);
            try {
                w.btnSaveTipsClick();
                QFAIL("no error");
            } catch (const ActionError& e) {
                QVERIFY2(e.message().contains(QStringLiteral("tips.txt"))
                             && e.message().contains(QStringLiteral("large")),
                         qPrintable(e.message()));
            }
        }
        QCOMPARE(f.readFile(QStringLiteral("out/tips.txt")), QByteArray("earlier tips"));
        QCOMPARE(QDir(f.path(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("tips.txt")});
        QCOMPARE(w.rchSourceTips->toPlainText(), tips);
        QVERIFY(!w.tipsSaved());
    }

    void closeGuard_data()
    {
        QTest::addColumn<bool>("typeSomething");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("ctrlQ"); // closed by the keys instead of the window's frame
        QTest::newRow("saved panes close without a question") << false << false << true << 0 << false;
        QTest::newRow("unsaved, Cancel") << true << false << false << 1 << false;
        QTest::newRow("unsaved, OK") << true << true << true << 1 << false;
        QTest::newRow("Ctrl+Q, saved panes") << false << false << true << 0 << true;
        QTest::newRow("Ctrl+Q, unsaved, Cancel") << true << false << false << 1 << true;
        QTest::newRow("Ctrl+Q, unsaved, OK") << true << true << true << 1 << true;
    }

    void closeGuard()
    {
        QFETCH(bool, typeSomething);
        QFETCH(bool, answer);
        QFETCH(bool, closes);
        QFETCH(int, questions);
        QFETCH(bool, ctrlQ);
        MainWindowFixture f;
        TfrmMain& w = f.create();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        if (typeSomething)
            MainWindowFixture::type(w.rchSourceTips, QStringLiteral("x"));
        f.messages.answers = {answer};
        if (ctrlQ) {
            w.rchSourceTips->setFocus();
            QTest::keyPress(w.windowHandle(), Qt::Key_Control, Qt::ControlModifier);
            QTest::keyClick(w.windowHandle(), Qt::Key_Q, Qt::ControlModifier);
            QTest::keyRelease(w.windowHandle(), Qt::Key_Control, Qt::NoModifier);
            QCOMPARE(w.isVisible(), !closes);
            QCOMPARE(w.rchSourceTips->toPlainText(), QString(typeSomething ? "x" : ""));
        } else {
            QCOMPARE(w.close(), closes);
        }
        QCOMPARE(f.messages.questions.size(), questions);
        if (questions)
            QCOMPARE(f.messages.questions.first(),
                     QStringLiteral("Unsaved changes in Source Titles and Source Tips will be lost.\r\n"
                                    "Are you sure to close application?"));
    }

    void savedPanesCloseUntilTypedInto()
    {
        MainWindowFixture f;
        TfrmMain& w = f.create();
        MainWindowFixture::type(w.rchSourceTitles, QStringLiteral("t"));
        MainWindowFixture::type(w.rchSourceTips, QStringLiteral("x"));
        f.dialogs.answers = {f.path(QStringLiteral("a.TXT")), f.path(QStringLiteral("b.doc"))};
        w.btnSaveTitles->click();
        w.btnSaveTips->click();
        QVERIFY(QFile::exists(f.path(QStringLiteral("a.TXT"))));
        QVERIFY(QFile::exists(f.path(QStringLiteral("b.doc.txt"))));
        QVERIFY(w.titlesSaved() && w.tipsSaved());
        MainWindowFixture::type(w.rchSourceTitles, QStringLiteral("u"));
        f.messages.answers = {false};
        QVERIFY(!w.close());
    }

    void browseAndOpenOutputFolder()
    {
        MainWindowFixture f;
        TfrmMain& w = f.create();
        const QString out = f.path(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(out));

        w.btnRSOpenOutputFolder->click();
        QCOMPARE(f.messages.informations, QStringList{"Please provide a valid Output Folder to open."});
        QVERIFY(f.shell.opened.isEmpty());

        w.edtBrowseRSOutputFolder->setText(QStringLiteral("  ") + out + QStringLiteral(" "));
        w.btnRSOpenOutputFolder->click();
        QCOMPARE(f.shell.opened, QStringList{out});

        f.dialogs.answers = {QString(), f.dir.path()};
        w.btnRSBrowseOutputFolder->click(); // Cancel
        QCOMPARE(f.dialogs.calls.at(0).title, QStringLiteral("Select folder to export kml files"));
        QCOMPARE(f.dialogs.calls.at(0).folder, out);
        QCOMPARE(w.edtBrowseRSOutputFolder->text(), QStringLiteral("  ") + out + QStringLiteral(" "));
        w.btnRSBrowseOutputFolder->click();
        QCOMPARE(w.edtBrowseRSOutputFolder->text(), f.dir.path());
        QCOMPARE(w.settings().BrowseRSOutputFolder, f.dir.path());
        QVERIFY(f.readFile(QStringLiteral("sufflesett.dat")).contains(f.dir.path().toUtf8()));

        w.edtBrowseRSOutputFolder->setText(f.path(QStringLiteral("absent")));
        w.btnRSBrowseOutputFolder->click();
        QCOMPARE(f.dialogs.calls.at(2).folder,
                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));

        // Without a file manager the user learns where the folder is.
        f.shell.starts = false;
        w.edtBrowseRSOutputFolder->setText(out);
        w.btnRSOpenOutputFolder->click();
        QCOMPARE(f.shell.opened.size(), 2);
        QCOMPARE(f.messages.informations.size(), 2);
        QVERIFY2(f.messages.informations.last().endsWith(QStringLiteral("\r\n") + out),
                 qPrintable(f.messages.informations.last()));
    }

    void failedChecksShowMessageAndFocus()
    {
        MainWindowFixture f;
        TfrmMain& w = f.create();
        w.btnRSGenerateArticles->click();
        QCOMPARE(f.messages.informations, QStringList{"Please enter tips to generate your articles."});
        QCOMPARE(w.focusWidget(), w.rchSourceTips);
        MainWindowFixture::type(w.rchSourceTips, QStringLiteral("tip"));
        w.speRSPPAIni->setValue(9);
        w.btnRSGenerateArticles->click();
        QCOMPARE(f.messages.informations.last(), QStringLiteral("Please provide a valid Range of Paragraphs."));
        QCOMPARE(w.focusWidget(), w.speRSPPAIni);
        QCOMPARE(w.statusText(), QString());
        QVERIFY(!w.flags().Busy);
    }

    void generateStopAndBusy()
    {
        MainWindowFixture f;
        TfrmMain& w = f.create();
        MainWindowFixture::type(w.rchSourceTips, QStringLiteral("A\nB\nC\nD\nE"));
        MainWindowFixture::type(w.rchSourceTitles, QStringLiteral("Only title"));
        w.speRSArticlesToCreate->setValue(4);
        w.edtBrowseRSOutputFolder->setText(f.dir.path());
        int pumps = 0;
        w.setRunCheckpoint([&] {
            ++pumps;
            if (pumps == 1) {
                // A second run of either generator does nothing while this one lasts.
                w.btnRSGenerateArticles->click();
                w.btnGenerateAdvanced->click();
            }
            if (pumps == 2)
                w.btnRSStop->click();
        });
        w.btnRSGenerateArticles->click();
        // The title alone shares no shingle with the title and its tips.
        QCOMPARE(w.statusText(),
                 QStringLiteral("Process aborted by user: 2 of 4 articles written. Most alike: 1 and 2, 0%."));
        QVERIFY(QFile::exists(f.path(QStringLiteral("(1) articles.txt"))));
        QCOMPARE(f.readFile(QStringLiteral("(2) articles.txt")), QByteArray("Only title\r\n\r\n"));
        QVERIFY(!QFile::exists(f.path(QStringLiteral("(3) articles.txt"))));
        QVERIFY(f.messages.informations.isEmpty());
        QVERIFY(!w.flags().Busy && !w.flags().StopRequested);

        w.setRunCheckpoint([] {});
        w.btnRSGenerateArticles->click();
        // The final status names the most alike pair of the articles written.
        QCOMPARE(w.statusText(), QStringLiteral("Process completed successfully! Most alike: 1 and 4, 9.09%."));
        QCOMPARE(Resemblance::of(ShingleSet(QString::fromLatin1(f.readFile(QStringLiteral("(1) articles.txt")))),
                                 ShingleSet(QString::fromLatin1(f.readFile(QStringLiteral("(4) articles.txt")))))
                     .text(),
                 QStringLiteral("9.09%"));
        QVERIFY(w.titlesSaved() == false && w.tipsSaved() == false);
    }

    // Closing during a run asks whether to stop it. Yes stops it at once, keeping the
    // articles written, and the window then closes through the unsaved-panes question; No
    // lets the run go on with the window open.
    void closingDuringRunAsksToStopIt_data()
    {
        QTest::addColumn<bool>("stop");
        QTest::newRow("stop and close") << true;
        QTest::newRow("go on") << false;
    }
    void closingDuringRunAsksToStopIt()
    {
        QFETCH(bool, stop);
        MainWindowFixture f;
        TfrmMain& w = f.create();
        w.rchSourceTips->setPlainText(QStringLiteral("A\nB"));
        w.rbtRSFixedTitle->click();
        MainWindowFixture::type(w.memFixedTitle, QStringLiteral("T"));
        w.speRSArticlesToCreate->setValue(3);
        w.edtBrowseRSOutputFolder->setText(f.dir.path());
        f.messages.answers = {stop};
        f.messages.saveChoices = {MessageService::SaveChoice::DontSave};
        bool visibleDuringRun = true;
        w.setRunCheckpoint([&] {
            if (w.statusText().startsWith(QStringLiteral("Generating Article 2")))
                QVERIFY(!w.close());
            visibleDuringRun &= w.isVisible();
        });
        w.btnRSGenerateArticles->click();
        QVERIFY(visibleDuringRun);
        QVERIFY(f.messages.questions.first().startsWith(
            QStringLiteral("Articles are still being generated. Stop the run")));
        // The article being started when Stop came holds its title only.
        QCOMPARE(f.readFile(QStringLiteral("(2) articles.txt")),
                 stop ? QByteArray("T\r\n\r\n") : f.readFile(QStringLiteral("(2) articles.txt")));
        QCOMPARE(QFile::exists(f.path(QStringLiteral("(3) articles.txt"))), !stop);
        QCOMPARE(w.isVisible(), !stop);
        // Then, when stopped, the unsaved tips were asked about as closing does.
        QCOMPARE(f.messages.questions.size(), stop ? 2 : 1);
        if (stop)
            QVERIFY(f.messages.questions.last().startsWith(QStringLiteral("Unsaved changes")));
    }

    // Load Tips and Load Titles over unsaved text ask as closing does: Cancel keeps the
    // pane, Save saves it first, Don't Save replaces it.
    void loadOverUnsavedTextAsks()
    {
        MainWindowFixture f;
        TfrmMain& w = f.create();
        f.writeFile(QStringLiteral("tips.txt"), "new tip");
        MainWindowFixture::type(w.rchSourceTips, QStringLiteral("typed tip"));
        using Choice = MessageService::SaveChoice;
        f.messages.saveChoices = {Choice::Cancel, Choice::Save, Choice::DontSave};
        f.dialogs.answers = {f.path(QStringLiteral("tips.txt"))};
        w.btnLoadTips->click();
        QCOMPARE(f.messages.questions,
                 QStringList{QStringLiteral("Unsaved changes in Source Tips will be lost.\r\n"
                                            "Are you sure to load other tips?")});
        QCOMPARE(w.rchSourceTips->toPlainText(), QStringLiteral("typed tip"));

        f.dialogs.answers = {f.path(QStringLiteral("tips.txt")), f.path(QStringLiteral("kept.txt"))};
        w.btnLoadTips->click();
        QCOMPARE(f.readFile(QStringLiteral("kept.txt")), QByteArray("typed tip"));
        QCOMPARE(w.rchSourceTips->toPlainText(), QStringLiteral("new tip"));

        // Loaded tips count as unsaved, so the next load asks again.
        f.dialogs.answers = {f.path(QStringLiteral("tips.txt"))};
        MainWindowFixture::type(w.rchSourceTips, QStringLiteral("x"));
        w.btnLoadTips->click();
        QCOMPARE(f.messages.questions.size(), 3);
        QCOMPARE(w.rchSourceTips->toPlainText(), QStringLiteral("new tip"));

        // Titles: a cancelled save dialog keeps the typed titles.
        f.writeFile(QStringLiteral("titles.txt"), "New title\r\n");
        MainWindowFixture::type(w.rchSourceTitles, QStringLiteral("Typed title"));
        f.messages.saveChoices = {Choice::Save};
        f.dialogs.answers = {f.path(QStringLiteral("titles.txt")), QString()};
        w.btnLoadTitles->click();
        QCOMPARE(f.messages.questions.last(),
                 QStringLiteral("Unsaved changes in Source Titles will be lost.\r\n"
                                "Are you sure to load other titles?"));
        QCOMPARE(w.rchSourceTitles->toPlainText(), QStringLiteral("Typed title"));
        QVERIFY(!w.titlesSaved());
    }

    // A folder with files of an earlier run: the question says how many would be replaced
    // and how many of a longer run would stay; No writes nothing.
    void folderWithFilesOfAnEarlierRun()
    {
        MainWindowFixture f;
        TfrmMain& w = f.create();
        for (int n = 1; n <= 6; ++n)
            f.writeFile(QStringLiteral("(%1) articles.txt").arg(n), "earlier");
        f.writeFile(QStringLiteral("(1) other.txt"), "not of this run");
        w.rchSourceTips->setPlainText(QStringLiteral("A\nB"));
        w.rchSourceTitles->setPlainText(QStringLiteral("T"));
        w.speRSArticlesToCreate->setValue(4);
        w.edtBrowseRSOutputFolder->setText(f.dir.path());
        f.messages.answers = {false, true};
        w.btnRSGenerateArticles->click();
        QCOMPARE(f.messages.questions.size(), 1);
        QVERIFY2(f.messages.questions.first().contains(QStringLiteral("4 files"))
                     && f.messages.questions.first().contains(QStringLiteral("(1) articles.txt to (4) articles.txt"))
                     && f.messages.questions.first().contains(QStringLiteral("2 more of an earlier, longer run")),
                 qPrintable(f.messages.questions.first()));
        QCOMPARE(f.readFile(QStringLiteral("(1) articles.txt")), QByteArray("earlier"));
        QCOMPARE(w.statusText(), QString());

        w.btnRSGenerateArticles->click();
        QCOMPARE(f.messages.questions.size(), 2);
        QVERIFY(f.readFile(QStringLiteral("(4) articles.txt")) != QByteArray("earlier"));
        QCOMPARE(f.readFile(QStringLiteral("(5) articles.txt")), QByteArray("earlier"));
        QVERIFY(w.statusText().startsWith(QStringLiteral("Process completed successfully!")));
    }

    void folderRemovedDuringRunIsReported()
    {
        MainWindowFixture f;
        TfrmMain& w = f.create();
        const QString out = f.path(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(out));
        w.rchSourceTips->setPlainText(QStringLiteral("A\nB"));
        w.rchSourceTitles->setPlainText(QStringLiteral("T"));
        w.edtBrowseRSOutputFolder->setText(out);
        w.setRunCheckpoint([&] {
            if (w.statusText().startsWith(QStringLiteral("Generating Article 2")))
                QDir(out).removeRecursively();
        });
        QVERIFY_THROWS_EXCEPTION(ActionError, w.btnRSGenerateArticlesClick());
        QCOMPARE(w.statusText(), QStringLiteral("Generating Article 2 of 10..."));
        QVERIFY(!w.flags().Busy && !w.flags().StopRequested);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_fmain.moc"
