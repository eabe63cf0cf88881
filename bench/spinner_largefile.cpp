// Opens a generated article of many megabytes in the spinner's window, types one letter at its
// end, saves it and checks that the saved file holds the opened text plus that letter.
#include "ArticleSurface.h"
#include "FMain.h"
#include "LargeFileFigures.h"
#include "SpinnerBenchWindow.h"

#include <QApplication>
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
    bench::FixedDialogs dialogs;
    dialogs.open = dir.filePath(QStringLiteral("large.txt"));
    dialogs.save = dir.filePath(QStringLiteral("saved.txt"));
    const QByteArray bytes = largefile::WriteArticleFromArguments(argc, argv, dialogs.open, watch);

    bench::SpinnerBenchWindow shown(dialogs);
    TfrmMain& window = shown.window;
    watch.step("window shown");

    window.actOpenArticleExecute();
    QCoreApplication::processEvents();
    watch.step("Open (read, colours, meter, paint)");

    ArticleSurface& editor = window.editor();
    editor.widget()->setFocus();
    editor.setSelStart(editor.textLength());
    QTest::keyClick(editor.widget(), Qt::Key_A);
    QCoreApplication::processEvents();
    watch.step("one letter typed at the end");

    window.actSaveArticleExecute();
    watch.step("Save");

    const bool same = largefile::ReadAll(dialogs.save) == bytes + "a\r\n";
    std::printf("saved file %s the opened text plus the typed letter\n", same ? "holds" : "DOES NOT hold");
    return same ? 0 : 1;
}
