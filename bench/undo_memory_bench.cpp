// Opens a generated article in the spinner's window, then types 100 letters at scattered
// places, each after the snapshot its key-down records, and prints the undo ring's memory
// beside the process's memory right after opening. Then undoes as far as the ring goes and
// redoes all, checking the texts. A ring that would pass 3 GB stops early and says so.
//   bench_undo_memory [MEGABYTES...]         (5 and 100 by default)
//   bench_undo_memory empty [MEGABYTES...]   3 keys, then Undo to an empty article and back
#include "ArticleSurface.h"
#include "ArticleUndoEditor.h"
#include "FMain.h"
#include "LargeFileFigures.h"
#include "SpinnerBenchWindow.h"
#include "UndoRing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

namespace {

// A figure of /proc/self/status, such as "VmRSS:" or "VmHWM:", in megabytes.
double statusMegabytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(std::char_traits<char>::length(field))) / 1024.0;
    return 0;
}

double residentMegabytes() { return statusMegabytes("VmRSS:"); }

double megabytes(qsizetype bytes) { return double(bytes) / (1024.0 * 1024.0); }

double peakMegabytes() { return statusMegabytes("VmHWM:"); }

// A few keys typed into the article just opened, then Undo until the article is empty
// (the slots before the open were never written) and Redo all the way back: the whole
// article goes and comes back through the window's Undo and Redo, colours included.
void emptyAndBack(TfrmMain& window, const QString& typedText)
{
    ArticleSurface& editor = window.editor();
    QElapsedTimer timer;
    double emptying = 0;
    double refilling = 0;
    for (int i = 0; i < 5 && editor.textLength() > 0; ++i) {
        timer.start();
        window.actUndoExecute();
        QCoreApplication::processEvents();
        emptying = double(timer.elapsed());
    }
    const bool emptied = editor.textLength() == 0;
    for (int i = 0; i < 5 && editor.text() != typedText; ++i) {
        timer.start();
        window.actRedoExecute();
        QCoreApplication::processEvents();
        refilling = std::max(refilling, double(timer.elapsed()));
    }
    std::printf("  Undo to an empty article %.2f s (%s), Redo back to the article %.2f s (%s); peak %.0f MB\n",
                emptying / 1000.0, emptied ? "empty" : "NOT EMPTY", refilling / 1000.0,
                editor.text() == typedText ? "typed text back" : "DIFFERS", peakMegabytes());
}

void run(qsizetype sizeMegabytes, int keys, const QString& folder)
{
    constexpr int Keys = 100;
    constexpr qsizetype RingLimit = qsizetype(3) * 1024 * 1024 * 1024;
    bench::FixedDialogs dialogs;
    dialogs.open = folder + QStringLiteral("/article.txt");
    largefile::Stopwatch watch;
    const QByteArray bytes = largefile::Article(sizeMegabytes * 1024 * 1024);
    {
        QFile file(dialogs.open);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::printf("cannot write %s\n", qPrintable(dialogs.open));
    }

    bench::SpinnerBenchWindow shown(dialogs);
    TfrmMain& window = shown.window;
    window.actOpenArticleExecute();
    QCoreApplication::processEvents();
    ArticleSurface& editor = window.editor();
    const double openedRss = residentMegabytes();
    std::printf("%lld MB article: opened, process %.0f MB, ring %.1f MB\n",
                static_cast<long long>(sizeMegabytes), openedRss,
                megabytes(window.undoRing()->memoryBytes()));

    if (keys < Keys) {
        for (int k = 0; k < keys; ++k) {
            window.RecordSnapshot();
            editor.setSelStart(10 + k);
            editor.replaceSelection(QStringLiteral("a"));
        }
        emptyAndBack(window, editor.text());
        return;
    }

    std::mt19937 gen(5);
    QElapsedTimer timer;
    timer.start();
    int typed = 0;
    QString afterFirstKey;
    qint64 snapshotNs = 0;
    QElapsedTimer snapshotTimer;
    for (; typed < Keys && window.undoRing()->memoryBytes() < RingLimit; ++typed) {
        snapshotTimer.start();
        window.RecordSnapshot();
        snapshotNs += snapshotTimer.nsecsElapsed();
        editor.setSelStart(qsizetype(gen() % quint32(editor.textLength())));
        editor.replaceSelection(QStringLiteral("a"));
        if (typed == 0)
            afterFirstKey = editor.text();
    }
    const double typingMs = double(timer.elapsed());
    double ring = megabytes(window.undoRing()->memoryBytes());
    std::printf("  after %d keys: ring %.1f MB = %.1f%% of the process right after opening"
                " (%.2f ms a key with its snapshot, no colour pass; the snapshot %.3f ms)\n",
                typed, ring, 100.0 * ring / openedRss, typingMs / typed,
                double(snapshotNs) / 1e6 / typed);
    // Snapshots are packed in the background; a person typing 100 keys gives it the time.
    timer.restart();
    window.undoRing()->waitForCompression();
    ring = megabytes(window.undoRing()->memoryBytes());
    std::printf("  compressed %.2f s later: ring %.1f MB = %.1f%% of the process right after opening\n",
                double(timer.elapsed()) / 1000.0, ring, 100.0 * ring / openedRss);
    if (typed < Keys) {
        std::printf("  STOPPED: the ring passed 3 GB; %d keys would hold about %.0f MB\n", Keys,
                    ring * Keys / typed);
        return;
    }

    // The ring holds the last 100 states: the first Undo records the present one, so the
    // deepest reached is the state after the first key. Straight on the ring: the colour
    // pass that Undo runs after it is not the ring's cost.
    const QString typedText = editor.text();
    ArticleUndoEditor undoEditor(editor);
    timer.restart();
    for (int i = 0; i < Keys - 1; ++i)
        window.undoRing()->RestoreSnapshot(undoEditor, true);
    const double undoMs = double(timer.elapsed()) / (Keys - 1);
    const bool undone = editor.text() == afterFirstKey;
    timer.restart();
    for (int i = 0; i < Keys - 1; ++i)
        window.undoRing()->RestoreSnapshot(undoEditor, false);
    std::printf("  %d undos: %.1f ms each, text after the first key %s; %d redos: %.1f ms each,"
                " typed text %s\n",
                Keys - 1, undoMs, undone ? "matches" : "DIFFERS", Keys - 1,
                double(timer.elapsed()) / (Keys - 1), editor.text() == typedText ? "matches" : "DIFFERS");
    watch.step("  done");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure shows as soon as it is known
    QTemporaryDir dir;
    // "empty" first: a few keys, then Undo to an empty article and Redo back.
    const bool empty = argc > 1 && QByteArray(argv[1]) == "empty";
    QList<qsizetype> sizes;
    for (int i = empty ? 2 : 1; i < argc; ++i)
        sizes << QByteArray(argv[i]).toLongLong();
    if (sizes.isEmpty())
        sizes = {5, 100};
    for (qsizetype size : sizes)
        run(size, empty ? 3 : 100, dir.path());
    return 0;
}
