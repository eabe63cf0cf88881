// Multiple Spin runs as the window makes them, without a display:
// - 100,000 versions of a 2 KB article with 2^48 versions, every file written;
// - an article with 1,000 versions asked for 100,000 (most slots find nothing new);
// and, to see where the time goes, the draws alone and one slot that gives up.
// Files go to a temporary folder under $BENCH_OUTPUT_DIR (default: the system's temp folder).
#include "BenchArticle.h"
#include "DistinctVersions.h"
#include "GenerateVersions.h"
#include "MultipleSpin.h"
#include "RandomSource.h"
#include "SpinCount.h"
#include "SpinResolver.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>


namespace {

QString OutputRoot()
{
    const QString root = qEnvironmentVariable("BENCH_OUTPUT_DIR");
    return root.isEmpty() ? QDir::tempPath() : root;
}

void RunArticles(benchmark::State& state, const QString& article, qsizetype count)
{
    RandomSource random(std::make_unique<SplitMix64SeedSource>(2024));
    DistinctVersions generated;
    qsizetype written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir(OutputRoot() + QStringLiteral("/multiple-XXXXXX"));
        state.ResumeTiming();
        const auto result = GenerateArticles(article, QStringLiteral("article"), dir.path(), count,
                                             random, generated, MultipleSpinEvents{[](const QString&) {}, [] {}});
        if (!result) {
            state.SkipWithError(result.error().toStdString().c_str());
            return;
        }
        written = *result;
        state.PauseTiming(); // removing 100,000 files is not part of the run
        dir.remove();
        state.ResumeTiming();
    }
    state.counters["files"] = double(written);
    state.counters["article_chars"] = double(article.size());
    state.SetLabel(QStringLiteral("%1 versions possible").arg(CountSpinVersions(article)).toStdString());
}

void BM_HundredThousandFiles(benchmark::State& state)
{
    RunArticles(state, BenchArticle(2048, 48, 2), 100000);
}

void BM_ThousandVersionsAskedForHundredThousand(benchmark::State& state)
{
    RunArticles(state, BenchArticle(2048, 3, 10), 100000);
}

// The draws and the uniqueness tests of the first run, no files.
void BM_HundredThousandVersionsNoFiles(benchmark::State& state)
{
    const QString article = BenchArticle(2048, 48, 2);
    RandomSource random(std::make_unique<SplitMix64SeedSource>(2024));
    for (auto _ : state) {
        DistinctVersions kept;
        GenerateVersions(article, 100000, random, kept);
        benchmark::DoNotOptimize(kept.size());
    }
}

// One slot of the second run once all 1,000 versions are kept: 31 draws, each a duplicate.
// Without the stop at the article's version count every surplus slot would cost this.
void BM_SurplusSlot(benchmark::State& state)
{
    const QString article = BenchArticle(2048, 3, 10);
    RandomSource random(std::make_unique<SplitMix64SeedSource>(5));
    DistinctVersions kept;
    GenerateVersions(article, 100000, random, kept);
    for (auto _ : state) {
        for (int attempt = 0; attempt < kAttemptsPerSlot; ++attempt)
            benchmark::DoNotOptimize(kept.insert(ResolveSpinText(article, random)));
    }
    state.counters["kept"] = double(kept.size());
}

} // namespace

BENCHMARK(BM_HundredThousandFiles)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ThousandVersionsAskedForHundredThousand)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HundredThousandVersionsNoFiles)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SurplusSlot)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
