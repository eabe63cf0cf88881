// The similarity report and guard of Multiple Spin, as loomcraft-cli multi runs them:
// - VERSIONS (default 100,000) versions of a 2 KB article, every file written, then the
//   report over them; the report should take at most as long as the run;
// - GUARDED_VERSIONS (default 100,000) asked of a 2 KB article whose versions share much
//   more than 60%, with --max-similarity 60, files written.
// Files go to a temporary folder under $BENCH_OUTPUT_DIR (default: the system's temp folder).
#include "BenchArticle.h"
#include "DistinctVersions.h"
#include "MultipleSpin.h"
#include "RandomSource.h"
#include "SimilarityFigures.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QString OutputRoot()
{
    const QString root = qEnvironmentVariable("BENCH_OUTPUT_DIR");
    return root.isEmpty() ? QDir::tempPath() : root;
}

struct Timed {
    qsizetype written = 0;
    double seconds = 0;
    DistinctVersions generated;
};

void Run(Timed& timed, const QString& article, qsizetype count, int maxSimilarity)
{
    QTemporaryDir dir(OutputRoot() + QStringLiteral("/similarity-XXXXXX"));
    RandomSource random(std::make_unique<SplitMix64SeedSource>(2026));
    QElapsedTimer clock;
    clock.start();
    const auto written = GenerateArticles(article, QStringLiteral("v"), dir.path(), count, random,
                                          timed.generated, {[](const QString&) {}, {}}, maxSimilarity);
    timed.seconds = clock.nsecsElapsed() / 1e9;
    if (!written) {
        std::fprintf(stderr, "%s\n", qPrintable(written.error()));
        std::exit(1);
    }
    timed.written = *written;
}

void Report(const Timed& run)
{
    QElapsedTimer clock;
    clock.start();
    const QStringList lines = SimilarityFigures::numberedLines(run.generated.versions());
    const double seconds = clock.nsecsElapsed() / 1e9;
    std::printf("  report: %.2f s (%.2f of the run)\n", seconds, seconds / run.seconds);
    for (const QString& line : lines)
        std::printf("    %s\n", qPrintable(line));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const qsizetype versions = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 100000;
    const qsizetype guarded = argc > 2 ? QString::fromLocal8Bit(argv[2]).toLongLong() : 100000;

    const QString article = BenchArticle(2048, 48, 2);
    Timed plain;
    Run(plain, article, versions, kMultipleSpinNoSimilarityLimit);
    std::printf("%lld versions of a %lld-character article with 48 tokens of 2: run %.2f s, %lld files\n",
                qlonglong(versions), qlonglong(article.size()), plain.seconds, qlonglong(plain.written));
    Report(plain);

    const QString alike = BenchArticle(2048, 24, 3);
    Timed sample;
    Run(sample, alike, 2000, kMultipleSpinNoSimilarityLimit);
    std::printf("%lld-character article with 24 tokens of 3, 2,000 versions without a limit:\n",
                qlonglong(alike.size()));
    Report(sample);
    Timed guard;
    Run(guard, alike, guarded, 60);
    std::printf("the same asked for %lld with --max-similarity 60: run %.2f s, %lld files\n",
                qlonglong(guarded), guard.seconds, qlonglong(guard.written));
    Report(guard);
    return 0;
}
