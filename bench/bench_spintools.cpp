// The syntax check of a 10 MB article, the shortest and longest version of 1 MB and 10 MB
// articles (each well past 10^1000 versions), and listing the first 1000 versions of a
// 100 KB article, as loomcraft-cli check, count --lengths and all do after reading.
#include "SpinCount.h"
#include "SpinSyntaxCheck.h"
#include "SpinVersionLengths.h"
#include "SpinVersionSequence.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Sentences of plain words with a token every fifth word; one token in four nests another.
QString article(qsizetype size)
{
    static const QString words[] = {"spin", "weave", "loom", "thread", "pattern", "cloth", "draft"};
    std::minstd_rand gen(16);
    auto word = [&] { return words[gen() % std::size(words)]; };
    QString text;
    text.reserve(size + 100);
    for (int n = 1; text.size() < size; ++n) {
        if (n % 5 == 0) {
            QString inner = gen() % 4 == 0 ? u'{' + word() + u'|' + word() + u'}' : word();
            text += u'{' + word() + u'|' + inner + u'|' + word() + u'}';
        } else {
            text += word();
        }
        text += n % 60 == 0 ? QStringLiteral(".\r\n") : QStringLiteral(" ");
    }
    return text;
}

void BM_Check(benchmark::State& state)
{
    const QString text = article(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckSpinSyntax(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}

void BM_Lengths(benchmark::State& state)
{
    const QString text = article(state.range(0));
    state.counters["count digits"] = double(CountSpinVersions(text).size());
    for (auto _ : state)
        benchmark::DoNotOptimize(MeasureSpinVersions(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}

void BM_FirstThousandVersions(benchmark::State& state)
{
    const QString text = article(state.range(0));
    for (auto _ : state) {
        SpinVersionSequence versions(text);
        QString version;
        for (int i = 0; i < 1000 && versions.appendNext(version); ++i) {
            benchmark::DoNotOptimize(version.data());
            version.clear();
        }
    }
    state.SetBytesProcessed(state.iterations() * text.size() * 1000);
}

} // namespace

BENCHMARK(BM_Check)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lengths)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstThousandVersions)->Arg(100 << 10)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
