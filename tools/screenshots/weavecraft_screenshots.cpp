// Shows the Tipweaver window with sample tips and titles, then its Super Article window,
// and saves each as a PNG into the folder given on the command line.
#include "ClipboardService.h"
#include "FAdvanced.h"
#include "FMain.h"
#include "FileDialogService.h"
#include "MessageService.h"
#include "RandomSource.h"
#include "ShellService.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Answers at once in place of a message box, which would wait for a click and stall the unattended
// run. Information texts go to the log, and each question is answered with yes.
class SilentMessages final : public MessageService {
public:
    void information(QWidget*, const QString& text) override { qWarning("%s", qPrintable(text)); }
    bool confirm(QWidget*, const QString&) override { return true; }
    void error(QWidget*, const QString&) override {}
};

// An empty path is what Qt's own file dialogs return when the user cancels.
class NoDialogs final : public FileDialogService {
public:
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return {}; }
};

// Reports success without opening a folder, so no file manager window appears during the run.
class NoShell final : public ShellService {
public:
    bool openFolder(const QString&) override { return true; }
};

const char* const kTips[] = {
    "Water your tomatoes deeply twice a week rather than a little every day.",
    "Mulch keeps the soil cool and moist through the hottest weeks of summer.",
    "Pinch off the side shoots so the plant puts its strength into the fruit.",
    "Plant basil nearby: it is said to keep pests away and tastes good with the harvest.",
    "Stake or cage the plants early, before the roots spread.",
    "Pick the fruit as soon as it colours; it ripens well on a sunny windowsill.",
    "Rotate your beds each year to keep soil-borne diseases at bay.",
    "Feed with a tomato fertiliser once the first trusses have set.",
    "Choose a sunny spot: tomatoes want at least six hours of light a day.",
    "Harden seedlings off for a week before planting them outside.",
    "Plant deep: roots grow along the buried stem and make the plant sturdier.",
    "Water at the base, in the morning, to keep the leaves dry.",
    "Remove yellow lower leaves to let air move around the plant.",
    "Add compost to the planting hole for a strong start.",
    "Grow a cherry variety if your summers are short.",
    "Keep notes of what you planted and how it did for next year.",
};
const char* const kTitles[] = {"Growing Better Tomatoes", "Tomato Tips for Beginners",
                               "Your Best Tomato Harvest Yet"};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Without an argument the pictures go to the current folder.
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    // Gives the window a settings path in a fresh, empty folder, so settings saved by earlier runs
    // cannot change the pictures. The folder is deleted when main returns; being declared before
    // the window, it outlives it.
    QTemporaryDir settingsDir;

    // Locals are destroyed in reverse order, so the services and the random source declared ahead
    // of the window are still alive while it is torn down.
    SilentMessages messages;
    NoDialogs dialogs;
    QtClipboardService clipboard;
    NoShell shell;
    RandomSource random;
    TfrmMain window(random, {messages, dialogs, clipboard, shell}, settingsDir.filePath("sufflesett.dat"));
    // Called by hand before the panes are filled, so the sample text is put in after the form's
    // own setup.
    window.FormCreate();
    QStringList tips, titles;
    for (const char* tip : kTips)
        tips << QString::fromUtf8(tip);
    for (const char* title : kTitles)
        titles << QString::fromUtf8(title);
    // One tip per line: the 16 tips are joined by 15 line breaks, with none after the last.
    window.rchSourceTips->setPlainText(tips.join('\n'));
    window.rchSourceTitles->setPlainText(titles.join('\n'));
    window.show();
    // Runs the event loop for 200 ms so the window can be laid out and painted; a plain sleep
    // would leave those events waiting.
    QTest::qWait(200);
    // The counters follow a key release in each pane, as when the user types.
    QTest::keyClick(window.rchSourceTitles, Qt::Key_End);
    // setPlainText sends no key events, so a key has to be simulated. End only moves the cursor
    // and leaves the sample text unchanged.
    QTest::keyClick(window.rchSourceTips, Qt::Key_End);
    QTest::qWait(200);
    // grab() renders the widget itself rather than copying the screen, so other windows lying over
    // it do not show up.
    window.grab().save(out.filePath("weavecraft.png"));

    // Must be set before the click below, so that the Super Article window is handed to this
    // function. It uses show(), which returns at once, then waits for painting and takes the
    // picture; no user is needed to close the window.
    window.setModalRunner([&](TfrmAdvanced& advanced) {
        advanced.show();
        QTest::qWait(300);
        advanced.grab().save(out.filePath("weavecraft-super.png"));
    });
    window.btnGenerateAdvancedClick();
    // app.exec() is not needed: the qWait calls have already processed the events the pictures
    // depend on.
    return 0;
}
