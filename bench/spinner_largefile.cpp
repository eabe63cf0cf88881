// Opens a generated article of many megabytes in the spinner's window, types one letter at its
// end, saves it and checks that the saved file holds the opened text plus that letter.
#include "ArticleSurface.h"
#include "ClipboardService.h"
#include "FMain.h"
#include "FileDialogService.h"
#include "LargeFileFigures.h"
#include "MessageService.h"
#include "RandomSource.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

class CountingMessages final : public MessageService {
public:
    void information(QWidget*, const QString&) override {}
    bool confirm(QWidget*, const QString&) override { return true; }
    void error(QWidget*, const QString& message) override { std::printf("error: %s\n", qPrintable(message)); }
};

class FixedDialogs final : public FileDialogService {
public:
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return open; }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&) override { return save; }
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return {}; }
    QString open, save;
};

class NoClipboard final : public ClipboardService {
public:
    QString text() const override { return {}; }
    void setText(const QString&) override {}
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    largefile::Stopwatch watch;
    FixedDialogs dialogs;
    dialogs.open = dir.filePath(QStringLiteral("large.txt"));
    dialogs.save = dir.filePath(QStringLiteral("saved.txt"));
    const QByteArray bytes = largefile::WriteArticleFromArguments(argc, argv, dialogs.open, watch);

    RandomSource random;
    CountingMessages messages;
    NoClipboard clipboard;
    TfrmMain window(random, messages, dialogs, clipboard);
    window.FormCreate();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::printf("window not exposed\n");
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
