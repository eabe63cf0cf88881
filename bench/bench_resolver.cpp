// Resolving generated articles of 100 KB, 1 MB and 10 MB (about one token per six words,
// nesting to depth 4), and the repeated-scan loop on 100 KB for comparison.
#include "ReferenceResolver.h"
#include "SpinResolver.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

const char* const kWords[] = {"the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog",
                              "article", "writer", "publish", "content", "version", "reader"};

// Builds one token of two to four choices, calling itself for a nested one; gen is passed by
// reference so nested tokens continue the same number sequence.
QString token(std::mt19937& gen, int depth)
{
    QString t = QStringLiteral("{");
    const int alternatives = 2 + int(gen() % 3);
    for (int a = 0; a < alternatives; ++a) {
        if (a)
            t += u'|';
        // At depth 4 the first test fails, so every choice is a plain word and the recursion ends.
        if (depth < 4 && gen() % 4 == 0)
            t += token(gen, depth + 1);
        else
            t += QString::fromLatin1(kWords[gen() % std::size(kWords)]);
    }
    return t + u'}';
}

QString article(qsizetype bytes)
{
    // The fixed seed gives equal text for equal sizes, so both benchmarks work on the same 100 KB
    // article.
    std::mt19937 gen(7);
    QString text;
    // The last word or token is added whole, so the text can run past bytes; the spare room is for
    // that.
    text.reserve(bytes + 200);
    int word = 0;
    while (text.size() < bytes) {
        if (++word % 6 == 0)
            text += token(gen, 1);
        else
            text += QString::fromLatin1(kWords[gen() % std::size(kWords)]);
        // 90 is a multiple of 6, so a line break always follows a token.
        text += (word % 90 == 0) ? QStringLiteral(".\r\n") : QStringLiteral(" ");
    }
    return text;
}

void BM_Resolve(benchmark::State& state)
{
    const QString text = article(state.range(0));
    RandomSource random(std::make_unique<SplitMix64SeedSource>(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(ResolveSpinText(text, random));
    // size() counts UTF-16 units, so the reported rate is characters per second.
    state.SetBytesProcessed(state.iterations() * text.size());
}

void BM_RepeatedScan(benchmark::State& state)
{
    const QString text = article(state.range(0));
    RandomSource random(std::make_unique<SplitMix64SeedSource>(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(ResolveByRepeatedScan(text, random));
    state.SetBytesProcessed(state.iterations() * text.size());
}

} // namespace

BENCHMARK(BM_Resolve)->Arg(100 << 10)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepeatedScan)->Arg(100 << 10)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
