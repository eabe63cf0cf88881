// Loads a generated tips file of many megabytes into the shuffler's Source Tips pane, types
// one letter at its end, saves the pane and checks that the saved file holds the loaded text
// plus that letter.
#include "FMain.h"
#include "LargeFileFigures.h"
#include "ScriptedServices.h"
#include "SeededRandom.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    largefile::Stopwatch watch;
    const QString tips = dir.filePath(QStringLiteral("tips.txt"));
    const QByteArray bytes = largefile::WriteArticleFromArguments(argc, argv, tips, watch);

    ScriptedMessages messages;
    ScriptedDialogs dialogs;
    RecordingClipboard clipboard;
    RecordingShell shell;
    SeededRandom seeded(1);
    TfrmMain window(*seeded.random, TfrmMain::Services{messages, dialogs, clipboard, shell},
                    dir.filePath(QStringLiteral("sufflesett.dat")));
    window.FormCreate();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::printf("window not exposed\n");
    watch.step("window shown");

    dialogs.answers << tips;
    window.btnLoadTipsClick();
    QCoreApplication::processEvents();
    std::printf("counter: %s\n", qPrintable(window.lblNumTips->text()));
    watch.step("Load Tips (read, counter, paint)");

    window.rchSourceTips->setFocus();
    window.rchSourceTips->moveCursor(QTextCursor::End);
    QTest::keyClick(window.rchSourceTips, Qt::Key_A);
    QCoreApplication::processEvents();
    watch.step("one letter typed at the end");

    const QString saved = dir.filePath(QStringLiteral("saved.txt"));
    dialogs.answers << saved;
    window.btnSaveTipsClick();
    watch.step("Save Tips");

    const bool same = largefile::ReadAll(saved) == bytes + "a";
    std::printf("saved file %s the loaded text plus the typed letter\n", same ? "holds" : "DOES NOT hold");
    for (const QString& error : messages.errors)
        std::printf("error: %s\n", qPrintable(error));
    return same ? 0 : 1;
}
