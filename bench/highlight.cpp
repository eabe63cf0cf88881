// The token colour pass and the unique-content meter on generated articles.
#include "TokenHighlighter.h"
#include "TokenPalette.h"
#include "UniqueContent.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace {

// An article of about `size` characters: lines of plain words with a token every few
// words, some nested two or three deep, CR LF line breaks.
QString makeArticle(qsizetype size)
{
    static const char* const words[] = {"the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog",
                                        "article", "content", "writer", "unique"};
    QString text;
    text.reserve(size + 200);
    quint32 state = 12345;
    auto next = [&state](quint32 below) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % below;
    };
    int wordsOnLine = 0;
    while (text.size() < size) {
        const quint32 kind = next(10);
        if (kind < 6) {
            text += QLatin1String(words[next(12)]);
        } else if (kind < 9) {
            text += u'{' + QLatin1String(words[next(12)]) + u'|' + QLatin1String(words[next(12)]) + u'}';
        } else {
            text += u'{' + QLatin1String(words[next(12)]) + QLatin1String("|{") + QLatin1String(words[next(12)])
                + u'|' + QLatin1String(words[next(12)]) + QLatin1String("}|") + QLatin1String(words[next(12)])
                + u'}';
        }
        text += (++wordsOnLine % 14 == 0) ? QStringLiteral(".\r\n") : QStringLiteral(" ");
    }
    return text;
}

// A letter typed in the middle of the article: the pass starts from the colours it had.
void BM_HighlightLetter(benchmark::State& state)
{
    const QString article = makeArticle(state.range(0));
    const QStringList palette = MakeTokenPalette();
    const ColourRuns before = HighlightTokenColours(article, palette);
    QString edited = article;
    edited.insert(edited.size() / 2, u'x');
    for (auto _ : state)
        benchmark::DoNotOptimize(HighlightTokenColours(edited, palette, before));
    state.SetBytesProcessed(state.iterations() * article.size());
}

// An unbalanced "{" typed in the middle: everything after it changes depth.
void BM_HighlightOpenBrace(benchmark::State& state)
{
    const QString article = makeArticle(state.range(0));
    const QStringList palette = MakeTokenPalette();
    const ColourRuns before = HighlightTokenColours(article, palette);
    QString edited = article;
    edited.insert(edited.size() / 2, u'{');
    for (auto _ : state)
        benchmark::DoNotOptimize(HighlightTokenColours(edited, palette, before));
    state.SetBytesProcessed(state.iterations() * article.size());
}

void BM_UniqueContent(benchmark::State& state)
{
    const QString article = makeArticle(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(UniqueContentCaptionFor(article, u'.'));
    state.SetBytesProcessed(state.iterations() * article.size());
}

} // namespace

BENCHMARK(BM_HighlightLetter)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HighlightOpenBrace)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UniqueContent)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
