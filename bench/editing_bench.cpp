// Undo snapshots, Undo and Redo, and Tab in the main window on generated articles of
// 100 KB and 1 MB, on the offscreen platform with the window shown. Fixed iteration counts:
// the untimed edit between two timed steps costs far more than the step itself.
//   QT_QPA_PLATFORM=offscreen ./bench_editing
#include "ArticleSurface.h"
#include "BenchServices.h"
#include "FMain.h"
#include "RandomSource.h"
#include "UndoRing.h"
#include "ArticleUndoEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QStandardPaths>
#include <QTest>

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Knows no word, so that Tab times the move and not the thesaurus.
class EmptyThesaurus final : public Thesaurus {
public:
    bool lookup(const QString&) override { return false; }
};

const char* const kWords[] = {"the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog",
                              "article", "writer", "publish", "content", "version", "reader"};

// Paragraphs of 40 to 120 words, about one token per six words, blank lines between them.
QString article(qsizetype size)
{
    std::mt19937 gen(7);
    QString text;
    while (text.size() < size) {
        const int words = 40 + int(gen() % 80);
        for (int w = 0; w < words; ++w) {
            if (gen() % 6 == 0)
                text += QStringLiteral("{") + QString::fromLatin1(kWords[gen() % 14]) + u'|'
                    + QString::fromLatin1(kWords[gen() % 14]) + u'}';
            else
                text += QString::fromLatin1(kWords[gen() % 14]);
            text += w + 1 < words ? QStringLiteral(" ") : QStringLiteral(".\r\n\r\n");
        }
    }
    return text;
}

// The window shown, its ring created, a coloured article loaded.
struct Window {
    RandomSource random;
    bench::SilentMessages messages;
    bench::FixedDialogs dialogs;
    bench::NoClipboard clipboard;
    TfrmMain window{random, messages, dialogs, clipboard};
    explicit Window(qsizetype size)
    {
        window.FormCreate();
        window.setThesaurus(std::make_unique<EmptyThesaurus>());
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        editor().setText(article(size));
        window.HighlightTokens();
        window.RecordSnapshot();
    }
    ArticleSurface& editor() { return window.editor(); }
    void typeAt(qsizetype position, const QString& text)
    {
        editor().setSelStart(position);
        editor().replaceSelection(text);
    }
};

// The snapshot a key press records, on an article changed since the last one, once every
// slot of the ring has been written (each slot's storage is allocated by its first
// snapshot and reused after that). BM_FirstSnapshotIntoSlot times the first ones.
void BM_SnapshotOnKeyPress(benchmark::State& state)
{
    Window w(state.range(0));
    const qsizetype middle = w.editor().textLength() / 2;
    for (int i = 0; i < 100; ++i) {
        w.typeAt(middle, QStringLiteral("a"));
        w.window.RecordSnapshot();
    }
    for (auto _ : state) {
        state.PauseTiming();
        w.typeAt(middle, QStringLiteral("a"));
        state.ResumeTiming();
        w.window.RecordSnapshot();
    }
}

void BM_FirstSnapshotIntoSlot(benchmark::State& state)
{
    Window w(state.range(0));
    const qsizetype middle = w.editor().textLength() / 2;
    for (auto _ : state) {
        state.PauseTiming();
        w.typeAt(middle, QStringLiteral("a"));
        state.ResumeTiming();
        w.window.RecordSnapshot();
    }
}

// Typing one character right after a snapshot: the article's text, shared with the
// snapshot, is copied once here. Compare with BM_TypeWithoutSnapshot.
void BM_TypeAfterSnapshot(benchmark::State& state)
{
    Window w(state.range(0));
    const qsizetype middle = w.editor().textLength() / 2;
    for (auto _ : state) {
        state.PauseTiming();
        w.window.RecordSnapshot();
        state.ResumeTiming();
        w.typeAt(middle, QStringLiteral("a"));
    }
}

void BM_TypeWithoutSnapshot(benchmark::State& state)
{
    Window w(state.range(0));
    const qsizetype middle = w.editor().textLength() / 2;
    for (auto _ : state)
        w.typeAt(middle, QStringLiteral("a"));
}

// Undo and Redo in turn after one character typed, each through the action's handler
// (restore, colours, collapsed selection, synonym window hidden).
void BM_UndoRedo(benchmark::State& state)
{
    Window w(state.range(0));
    w.window.RecordSnapshot();
    w.typeAt(w.editor().textLength() / 2, QStringLiteral("{new|token} "));
    w.window.HighlightTokens();
    w.window.actUndoExecute();
    bool undo = false;
    for (auto _ : state) {
        if (undo)
            w.window.actUndoExecute();
        else
            w.window.actRedoExecute();
        undo = !undo;
    }
}

// Undo and Redo in turn on the ring alone: the restore without the colour pass after it.
void BM_RestoreOnly(benchmark::State& state)
{
    Window w(state.range(0));
    w.window.RecordSnapshot();
    w.typeAt(w.editor().textLength() / 2, QStringLiteral("{new|token} "));
    w.window.HighlightTokens();
    w.window.actUndoExecute();
    ArticleUndoEditor editor(w.editor());
    bool undo = false;
    for (auto _ : state) {
        w.window.undoRing()->RestoreSnapshot(editor, undo);
        undo = !undo;
    }
    state.counters["runs"] = double(w.editor().colourRuns().size());
}

// The colour pass that Undo and Redo run after the restore, on an unchanged article.
void BM_HighlightAfterUndo(benchmark::State& state)
{
    Window w(state.range(0));
    for (auto _ : state)
        w.window.HighlightTokens();
}

// Tab and Shift+Tab through the application key hook, three quarters into the article.
void tab(benchmark::State& state, Qt::KeyboardModifiers modifiers)
{
    Window w(state.range(0));
    const qsizetype from = w.editor().textLength() * 3 / 4;
    for (auto _ : state) {
        state.PauseTiming();
        w.editor().setSelStart(from);
        state.ResumeTiming();
        w.window.AppEvents1Message(Qt::Key_Tab, modifiers);
    }
}

void BM_Tab(benchmark::State& state) { tab(state, Qt::NoModifier); }
void BM_ShiftTab(benchmark::State& state) { tab(state, Qt::ShiftModifier); }

// A full ring: 100 snapshots, each after one character typed at a random place (the worst
// case for sharing) or all in one place.
void ringMemory(benchmark::State& state, bool scattered)
{
    Window w(state.range(0));
    std::mt19937 gen(3);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            const qsizetype at = scattered ? qsizetype(gen() % quint32(w.editor().textLength()))
                                           : w.editor().textLength() / 2;
            w.typeAt(at, QStringLiteral("a"));
            w.window.RecordSnapshot();
        }
    }
    state.counters["ringMB"] = double(w.window.undoRing()->memoryBytes()) / (1024.0 * 1024.0);
    state.counters["articleMB"] =
        double(w.editor().textLength() * qsizetype(sizeof(QChar))) / (1024.0 * 1024.0);
}

void BM_FullRingMemoryScattered(benchmark::State& state) { ringMemory(state, true); }

} // namespace

BENCHMARK(BM_SnapshotOnKeyPress)->Arg(100 * 1024)->Arg(1024 * 1024)->Iterations(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstSnapshotIntoSlot)->Arg(100 * 1024)->Arg(1024 * 1024)->Iterations(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeAfterSnapshot)->Arg(100 * 1024)->Arg(1024 * 1024)->Iterations(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeWithoutSnapshot)->Arg(100 * 1024)->Arg(1024 * 1024)->Iterations(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoRedo)->Arg(100 * 1024)->Arg(1024 * 1024)->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestoreOnly)->Arg(100 * 1024)->Arg(1024 * 1024)->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HighlightAfterUndo)->Arg(1024 * 1024)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tab)->Arg(100 * 1024)->Arg(1024 * 1024)->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShiftTab)->Arg(100 * 1024)->Arg(1024 * 1024)->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRingMemoryScattered)->Arg(1024 * 1024)->Iterations(1)->Unit(benchmark::kMillisecond);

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
