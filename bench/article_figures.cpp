// Figures of editing large articles in the spinner's main window, on the offscreen platform
// with the window shown. One process per figure set, so that the peak memory is its own:
//   bench_article_figures keys MEGABYTES   open, then a letter and a "{" typed in the middle, then
//                                          letters typed after a "{" left open
//   bench_article_figures oneline MEGABYTES the same on an article that is one line
//   bench_article_figures open MEGABYTES    the open alone, for profiling it
// Each key is a press and a release (colours and meter) and the repaint after it; the
// figure is the median of several keys, and the first letter after the open on its own.
// A "{" is taken away again, untimed, before the next.
#include "ArticleSurface.h"
#include "FMain.h"
#include "LargeFileFigures.h"
#include "SpinnerBenchWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct KeyTimes {
    std::vector<double> whole, press, release, paint;
};

// Milliseconds of one key typed: press, release and the repaint.
void timedKey(QWidget* edit, char key, KeyTimes& times)
{
    QElapsedTimer timer;
    timer.start();
    QTest::keyPress(edit, key);
    const qint64 pressed = timer.nsecsElapsed();
    QTest::keyRelease(edit, key);
    const qint64 released = timer.nsecsElapsed();
    QCoreApplication::processEvents();
    const qint64 painted = timer.nsecsElapsed();
    times.whole.push_back(double(painted) / 1e6);
    times.press.push_back(double(pressed) / 1e6);
    times.release.push_back(double(released - pressed) / 1e6);
    times.paint.push_back(double(painted - released) / 1e6);
}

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
    window.actOpenArticleExecute();
    QCoreApplication::processEvents();
    const double openSeconds = double(timer.nsecsElapsed()) / 1e9;
    const long peakOpen = largefile::PeakMegabytes();
    if (openOnly) {
        std::printf("open     %7.1f MB  open %7.2f s  peak %6ld MB (%ld before open)\n", megabytes,
                    openSeconds, peakOpen, peakBefore);
        return 0;
    }

    ArticleSurface& editor = window.editor();
    QWidget* edit = editor.widget();
    edit->setFocus();
    editor.setSelStart(editor.textLength() / 2);
    QCoreApplication::processEvents();
    const int keys = megabytes >= 50 ? 7 : 15;
    KeyTimes letters;
    for (int i = 0; i < keys; ++i)
        timedKey(edit, 'a', letters);
    KeyTimes braces;
    for (int i = 0; i < keys; ++i) {
        timedKey(edit, '{', braces);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCoreApplication::processEvents();
    }
    // Letters typed after a "{" not closed yet change no depth: the tail stays as it is.
    QTest::keyClick(edit, '{');
    QCoreApplication::processEvents();
    KeyTimes insideOpen;
    for (int i = 0; i < keys; ++i)
        timedKey(edit, 'a', insideOpen);
    // The peak after the keys shows what typing adds to what the open left.
    std::printf("%-8s %7.1f MB  open %7.2f s  peak %6ld MB (%ld before open, %ld after the keys)"
                "  first letter %8.2f ms  letter %8.2f ms  \"{\" %8.2f ms  letter after an open \"{\" %8.2f ms"
                "  (letter: press %.2f, release %.2f, paint %.2f ms)\n",
                oneLine ? "one-line" : "lines", megabytes, openSeconds, peakOpen, peakBefore,
                largefile::PeakMegabytes(), letters.whole.front(), median(letters.whole), median(braces.whole),
                median(insideOpen.whole),
                median(letters.press), median(letters.release), median(letters.paint));
    std::fflush(stdout);
    return 0;
}
