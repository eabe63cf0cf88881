// Key releases and Open in the main window on generated articles of 100 KB and 1 MB, on the
// offscreen platform with the window shown. Each timed step includes the repaint it causes.
//   QT_QPA_PLATFORM=offscreen ./bench_editor
#include "ArticleSurface.h"
#include "BenchServices.h"
#include "FMain.h"
#include "RandomSource.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <random>

namespace {

const char* const kWords[] = {"the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog",
                              "article", "writer", "publish", "content", "version", "reader"};

QString token(std::mt19937& gen, int depth)
{
    QString t = QStringLiteral("{");
    const int alternatives = 2 + int(gen() % 3);
    for (int a = 0; a < alternatives; ++a) {
        if (a)
            t += u'|';
        if (depth < 3 && gen() % 5 == 0)
            t += token(gen, depth + 1);
        else
            t += QString::fromLatin1(kWords[gen() % std::size(kWords)]);
    }
    return t + u'}';
}

// Paragraphs of 40 to 120 words, about one token per six words, blank lines between them.
QString article(qsizetype size)
{
    std::mt19937 gen(7);
    QString text;
    while (text.size() < size) {
        const int words = 40 + int(gen() % 80);
        for (int w = 0; w < words; ++w) {
            text += gen() % 6 == 0 ? token(gen, 1) : QString::fromLatin1(kWords[gen() % std::size(kWords)]);
            text += w + 1 < words ? QStringLiteral(" ") : QStringLiteral(".\r\n\r\n");
        }
    }
    return text;
}

struct Window {
    RandomSource random;
    bench::SilentMessages messages;
    bench::FixedDialogs dialogs;
    bench::NoClipboard clipboard;
    TfrmMain window{random, messages, dialogs, clipboard};
    Window()
    {
        window.FormCreate();
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("window not exposed");
    }
    QPlainTextEdit* edit() { return window.editor().widget(); }
};

QString writeArticle(const QTemporaryDir& dir, qsizetype size)
{
    const QString path = dir.filePath(QStringLiteral("article-%1.txt").arg(size));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(article(size).toUtf8());
    return path;
}

// Types one character in the middle of the article: press and release, then the repaint.
// The character is taken away again untimed.
void typeInMiddle(benchmark::State& state, Qt::Key key, const char* text)
{
    QTemporaryDir dir;
    Window w;
    w.dialogs.open = writeArticle(dir, state.range(0));
    w.window.actOpenArticleExecute();
    w.edit()->setFocus();
    w.window.editor().setSelStart(w.window.editor().textLength() / 2);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QTest::keyClick(w.edit(), key, Qt::NoModifier);
        QCoreApplication::processEvents();
        state.PauseTiming();
        QTest::keyClick(w.edit(), Qt::Key_Backspace);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    (void)text;
    state.counters["runs"] = double(w.window.editor().colourRuns().size());
}

void BM_LetterKey(benchmark::State& state) { typeInMiddle(state, Qt::Key_A, "a"); }

// The same letter split into its parts: the press (the edit with the window's key-down
// work), the release (colours and meter) and the repaint.
void BM_LetterParts(benchmark::State& state)
{
    QTemporaryDir dir;
    Window w;
    w.dialogs.open = writeArticle(dir, state.range(0));
    w.window.actOpenArticleExecute();
    w.edit()->setFocus();
    w.window.editor().setSelStart(w.window.editor().textLength() / 2);
    QCoreApplication::processEvents();
    const int part = int(state.range(1));
    for (auto _ : state) {
        if (part != 0)
            state.PauseTiming();
        QTest::keyPress(w.edit(), Qt::Key_A);
        if (part == 0)
            state.PauseTiming();
        else if (part == 1)
            state.ResumeTiming();
        QTest::keyRelease(w.edit(), Qt::Key_A);
        if (part == 1)
            state.PauseTiming();
        else if (part == 2)
            state.ResumeTiming();
        QCoreApplication::processEvents();
        if (part == 2)
            state.PauseTiming();
        QTest::keyClick(w.edit(), Qt::Key_Backspace);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetLabel(part == 0 ? "press" : part == 1 ? "release" : "repaint");
}
void BM_OpenBraceKey(benchmark::State& state) { typeInMiddle(state, Qt::Key_BraceLeft, "{"); }

// The colour and meter pass alone, on an unchanged article (nothing to recolour).
void BM_HighlightPassOnly(benchmark::State& state)
{
    QTemporaryDir dir;
    Window w;
    w.dialogs.open = writeArticle(dir, state.range(0));
    w.window.actOpenArticleExecute();
    for (auto _ : state)
        w.window.HighlightTokens();
}

// One paint of the whole view, as after a brace that recolours all the text below it: the
// window at 1000 x 800, the view in the middle of the article; and the caret's blink, which
// paints the few pixels of the caret.
void BM_RepaintView(benchmark::State& state)
{
    QTemporaryDir dir;
    Window w;
    w.window.resize(1000, 800);
    w.dialogs.open = writeArticle(dir, state.range(0));
    w.window.actOpenArticleExecute();
    w.window.editor().setSelStart(w.window.editor().textLength() / 2);
    QCoreApplication::processEvents();
    const QRect caret = w.edit()->cursorRect();
    for (auto _ : state) {
        if (state.range(1) == 0)
            w.edit()->viewport()->repaint();
        else
            w.edit()->viewport()->repaint(caret);
    }
    state.SetLabel(state.range(1) == 0 ? "whole view" : "the caret's blink");
}

// Open until the article is shown coloured with its meter.
void BM_Open(benchmark::State& state)
{
    QTemporaryDir dir;
    Window w;
    w.dialogs.open = writeArticle(dir, state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        w.window.editor().clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        w.window.actOpenArticleExecute();
        QCoreApplication::processEvents();
    }
}

} // namespace

BENCHMARK(BM_LetterKey)->Arg(100 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LetterParts)
    ->ArgsProduct({{100 * 1024, 1024 * 1024}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintView)->ArgsProduct({{1024 * 1024}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBraceKey)->Arg(100 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HighlightPassOnly)->Arg(100 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open)->Arg(100 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
