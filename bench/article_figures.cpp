// Figures of editing large articles in the spinner's main window, on the offscreen platform
// with the window shown. One process per figure set, so that the peak memory is its own:
//   bench_article_figures keys MEGABYTES   open, then a letter and a "{" typed in the middle, then
//                                          letters typed after a "{" left open
//   bench_article_figures oneline MEGABYTES the same on an article that is one line
//   bench_article_figures open MEGABYTES    the open alone, for profiling it
//   bench_article_figures letters MEGABYTES [COUNT]  the open and 200 (COUNT) letters, for
//                                          profiling a letter and the memory that typing takes
//   bench_article_figures write MEGABYTES FILE  writes the article only (for the comparison
//                                          with a plain editor, bench/featherpad_comparison.sh)
// Each key is a press and a release (colours and meter) and the repaint after it; the
// figure is the median of several keys, and the first letter after the open on its own.
// A "{" is taken away again by a Backspace, timed on its own. Each figure is given in the
// process's CPU time (all its threads; what the machine's other work cannot inflate) and
// in wall time. The last line holds the figures against their goals.
#include "ArticleSurface.h"
#include "FMain.h"
#include "LargeFileFigures.h"
#include "SpinnerBenchWindow.h"
#include "UndoRing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct KeyTimes {
    std::vector<double> whole, cpu, press, release, paint;
};

// CPU milliseconds the process has spent, all threads.
double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Milliseconds of one key typed: press, release and the repaint.
void timedKey(QWidget* edit, int key, KeyTimes& times)
{
    const double cpuBefore = processCpuMs();
    QElapsedTimer timer;
    timer.start();
    if (key < 0x80) {
        QTest::keyPress(edit, char(key));
    } else {
        QTest::keyPress(edit, Qt::Key(key));
    }
    const qint64 pressed = timer.nsecsElapsed();
    if (key < 0x80) {
        QTest::keyRelease(edit, char(key));
    } else {
        QTest::keyRelease(edit, Qt::Key(key));
    }
    const qint64 released = timer.nsecsElapsed();
    QCoreApplication::processEvents();
    const qint64 painted = timer.nsecsElapsed();
    times.cpu.push_back(processCpuMs() - cpuBefore);
    times.whole.push_back(double(painted) / 1e6);
    times.press.push_back(double(pressed) / 1e6);
    times.release.push_back(double(released - pressed) / 1e6);
    times.paint.push_back(double(painted - released) / 1e6);
}

const char* verdict(bool met) { return met ? "met" : "NOT met"; }

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const QByteArray kind = argc > 1 ? QByteArray(argv[1]) : QByteArray("keys");
    const double megabytes = argc > 2 ? QByteArray(argv[2]).toDouble() : 1.0;
    const bool oneLine = kind == "oneline";
    const bool openOnly = kind == "open";
    if (kind == "write") {
        if (argc < 4) {
            std::printf("usage: bench_article_figures write MEGABYTES FILE\n");
            return 2;
        }
        const QByteArray bytes = largefile::Article(qsizetype(megabytes * 1024 * 1024));
        QFile file(QString::fromLocal8Bit(argv[3]));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? 0 : 1;
    }

    QTemporaryDir dir;
    bench::FixedDialogs dialogs;
    dialogs.open = dir.filePath(QStringLiteral("article.txt"));
    {
        QByteArray bytes = largefile::Article(qsizetype(megabytes * 1024 * 1024));
        if (oneLine)
            bytes.replace("\r\n", "  ");
        QFile file(dialogs.open);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::printf("cannot write the article\n");
            return 1;
        }
    }
    const long peakBefore = largefile::PeakMegabytes();

    bench::SpinnerBenchWindow shown(dialogs);
    TfrmMain& window = shown.window;
    QCoreApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    const double cpuBeforeOpen = processCpuMs();
    window.actOpenArticleExecute();
    QCoreApplication::processEvents();
    const double openSeconds = double(timer.nsecsElapsed()) / 1e9;
    const double openCpuSeconds = (processCpuMs() - cpuBeforeOpen) / 1e3;
    // The undo ring packs the opened article's pieces on a thread of its own; the keys are
    // timed once that is done, as a user types into a window that has settled, and its
    // CPU is given with the open's.
    window.undoRing()->waitForCompression();
    const double idleSeconds = double(timer.nsecsElapsed()) / 1e9;
    const double idleCpuSeconds = (processCpuMs() - cpuBeforeOpen) / 1e3;
    const long peakOpen = largefile::PeakMegabytes();
    if (openOnly) {
        std::printf("open     %7.1f MB  open %7.2f s (CPU %.2f s; idle after %.2f s, CPU %.2f s)  peak %6ld MB"
                    " (%ld before open)\n",
                    megabytes, openSeconds, openCpuSeconds, idleSeconds, idleCpuSeconds, peakOpen, peakBefore);
        return 0;
    }

    ArticleSurface& editor = window.editor();
    QWidget* edit = editor.widget();
    edit->setFocus();
    editor.setSelStart(editor.textLength() / 2);
    QCoreApplication::processEvents();
    if (kind == "letters") {
        KeyTimes letters;
        timedKey(edit, 'a', letters);
        const long peakFirst = largefile::PeakMegabytes();
        const int count = argc > 3 ? std::max(1, QByteArray(argv[3]).toInt()) : 200;
        for (int i = 1; i < count; ++i)
            timedKey(edit, 'a', letters);
        const double slowest = *std::max_element(letters.cpu.begin(), letters.cpu.end());
        std::printf("letters  %7.1f MB  CPU per letter %.2f ms (slowest %.2f ms)  peak %ld MB after the open, %ld after the first"
                    " letter, %ld after %d\n",
                    megabytes, median(letters.cpu), slowest, peakOpen, peakFirst, largefile::PeakMegabytes(), count);
        return 0;
    }
    const int keys = megabytes >= 50 ? 7 : 15;
    KeyTimes letters;
    for (int i = 0; i < keys; ++i)
        timedKey(edit, 'a', letters);
    KeyTimes braces;
    KeyTimes backspaces;
    for (int i = 0; i < keys; ++i) {
        timedKey(edit, '{', braces);
        timedKey(edit, Qt::Key_Backspace, backspaces);
    }
    // Letters typed after a "{" not closed yet change no depth: the tail stays as it is.
    QTest::keyClick(edit, '{');
    QCoreApplication::processEvents();
    KeyTimes insideOpen;
    for (int i = 0; i < keys; ++i)
        timedKey(edit, 'a', insideOpen);
    // The peak after the keys shows what typing adds to what the open left.
    const long peakKeys = largefile::PeakMegabytes();
    std::printf("%-8s %7.1f MB  open %7.2f s (CPU %.2f s; idle after %.2f s, CPU %.2f s)"
                "  peak %6ld MB (%ld before open, %ld after the keys)"
                "  first letter %8.2f ms  letter %8.2f ms  \"{\" %8.2f ms  Backspace %8.2f ms"
                "  letter after an open \"{\" %8.2f ms  (letter: press %.2f, release %.2f, paint %.2f ms)\n",
                oneLine ? "one-line" : "lines", megabytes, openSeconds, openCpuSeconds, idleSeconds,
                idleCpuSeconds, peakOpen, peakBefore,
                peakKeys, letters.whole.front(), median(letters.whole), median(braces.whole),
                median(backspaces.whole), median(insideOpen.whole), median(letters.press),
                median(letters.release), median(letters.paint));
    // Against the goals, in CPU time: a letter at most 2 ms, a "{" (and the Backspace that
    // takes it away) at most 4 ms, the peak after the keys within 5% of the peak after the open.
    const double letterCpu = median(letters.cpu);
    const double braceCpu = median(braces.cpu);
    const double backspaceCpu = median(backspaces.cpu);
    const double growth = peakOpen > 0 ? 100.0 * double(peakKeys - peakOpen) / double(peakOpen) : 0;
    std::printf("  goals %7.1f MB  CPU: letter %.2f ms (<= 2: %s)  \"{\" %.2f ms (<= 4: %s)"
                "  Backspace %.2f ms (<= 4: %s)  letter after an open \"{\" %.2f ms  first letter %.2f ms"
                "  peak after the keys %+.1f%% of the open's (<= 5%%: %s)\n",
                megabytes, letterCpu, verdict(letterCpu <= 2), braceCpu, verdict(braceCpu <= 4), backspaceCpu,
                verdict(backspaceCpu <= 4), median(insideOpen.cpu), letters.cpu.front(), growth,
                verdict(growth <= 5));
    std::fflush(stdout);
    return 0;
}
