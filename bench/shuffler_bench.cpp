// The Random Shuffler writing 100,000 articles of 5 to 8 tips drawn from 10,000 tips into
// one folder, beside writing the very same bytes as 100,000 files with plain system calls.
// The run should take at most 1.5 times as long as the plain writes.
//
//   build-tests/bin/bench_shuffler [--benchmark_repetitions=3]
// Files go to a fresh folder under $BENCH_DIR (default: the system's temporary folder).

#include "RandomShuffler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace {

constexpr int kArticles = 100000;
constexpr int kTips = 10000;

QString benchRoot()
{
    const QByteArray dir = qgetenv("BENCH_DIR");
    return dir.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(dir);
}

QString tipsText()
{
    QString text;
    for (int i = 0; i < kTips; ++i)
        text += QStringLiteral("Tip %1: keep the kettle descaled, because a clean element heats "
                               "faster and lasts for years longer.\r\n").arg(i);
    return text;
}

ShufflerSettings benchSettings(const QString& folder)
{
    ShufflerSettings s;
    s.RSArticlesToCreate = kArticles;
    s.RSPPAIni = 5;
    s.RSPPAEnd = 8;
    s.RSRandomTitle = false;
    s.RSFixedTitle = true;
    s.FixedTitle = QStringLiteral("Ten ways to a tidier kitchen");
    s.BrowseRSOutputFolder = folder;
    return s;
}

void runShuffler(const QString& folder)
{
    ShufflerSettings settings = benchSettings(folder);
    RunFlags flags;
    RandomSource random(std::make_unique<SplitMix64SeedSource>(2026));
    RandomShuffler shuffler(settings, flags, random, {[](const QString&) {}, [] {}});
    const RandomShufflerOutcome outcome = shuffler.GenerateRandomArticles(tipsText(), QString());
    if (outcome.kind != RandomShufflerOutcome::Kind::Completed)
        qFatal("run failed: %s", qPrintable(outcome.error));
}

void BM_RandomShufflerRun(benchmark::State& state)
{
    const QString tips = tipsText();
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<QTemporaryDir>(benchRoot() + QStringLiteral("/shuffler-XXXXXX"));
        ShufflerSettings settings = benchSettings(dir->path());
        RunFlags flags;
        RandomSource random(std::make_unique<SplitMix64SeedSource>(2026));
        RandomShuffler shuffler(settings, flags, random, {[](const QString&) {}, [] {}});
        state.ResumeTiming();

        const RandomShufflerOutcome outcome = shuffler.GenerateRandomArticles(tips, QString());
        benchmark::DoNotOptimize(outcome.articlesWritten);

        state.PauseTiming();
        dir.reset(); // removing 100,000 files is not part of the run
        state.ResumeTiming();
    }
    state.counters["articles"] = kArticles;
}

struct WrittenFile {
    QByteArray name;
    QByteArray bytes;
};

// The files of one run, kept in memory in the order the run wrote them.
std::vector<WrittenFile> sameBytes()
{
    QTemporaryDir dir(benchRoot() + QStringLiteral("/shuffler-XXXXXX"));
    runShuffler(dir.path());
    std::vector<WrittenFile> files;
    for (int n = 1; n <= kArticles; ++n) {
        const QString name = QStringLiteral("(%1) articles.txt").arg(n);
        QFile file(QDir(dir.path()).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("missing %s", qPrintable(name));
        files.push_back({QFile::encodeName(name), file.readAll()});
    }
    return files;
}

void BM_WriteSameBytesDirectly(benchmark::State& state)
{
    static const std::vector<WrittenFile> files = sameBytes();
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<QTemporaryDir>(benchRoot() + QStringLiteral("/shuffler-XXXXXX"));
        const QByteArray folder = QFile::encodeName(dir->path()) + '/';
        state.ResumeTiming();

        for (const WrittenFile& f : files) {
            const QByteArray path = folder + f.name;
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || ::write(fd, f.bytes.constData(), size_t(f.bytes.size())) != f.bytes.size())
                qFatal("cannot write %s", path.constData());
            ::close(fd);
        }

        state.PauseTiming();
        dir.reset();
        state.ResumeTiming();
    }
    state.counters["articles"] = double(files.size());
}

BENCHMARK(BM_RandomShufflerRun)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_WriteSameBytesDirectly)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
