// Runs "loomcraft-cli spin --seed 1 FILE" on generated articles with its output thrown
// away, and prints the time beyond process start (the same command on a one-word article)
// as megabytes a second, in wall time and in processor time (user and system, which other
// work on the machine changes least), and the command's peak memory against the article's
// size.
#include "LargeFileFigures.h"
#include "SpinArticleBytes.h"
#include "SpinResolver.h"
#include "TextFile.h"
#include "TrimText.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <cstdio>
#include <vector>

namespace {

struct RunFigures {
    double milliseconds = 0;
    double cpuMilliseconds = 0; // user and system: what a busy machine changes least
    long peakKilobytes = 0;
    int status = -1;
};

double milliseconds(const timeval& time) { return double(time.tv_sec) * 1e3 + double(time.tv_usec) / 1e3; }

RunFigures spin(const QByteArray& program, const QByteArray& article)
{
    const char* const argv[] = {program.constData(), "spin", "--seed", "1", article.constData(), nullptr};
    QElapsedTimer timer;
    timer.start();
    RunFigures figures;
    // fork, not posix_spawn: a child that shares this process's memory until it runs the
    // command would be given this process's peak as its own.
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        execv(program.constData(), const_cast<char* const*>(argv));
        _exit(127);
    }
    if (pid > 0) {
        rusage usage{};
        int status = 0;
        wait4(pid, &status, 0, &usage);
        figures = {double(timer.nsecsElapsed()) / 1e6,
                   milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime), usage.ru_maxrss, status};
    }
    return figures;
}

// Median wall and processor times of runs runs.
std::pair<double, double> medianMilliseconds(const QByteArray& program, const QByteArray& article, int runs)
{
    std::vector<double> wall, cpu;
    for (int i = 0; i < runs; ++i) {
        const RunFigures figures = spin(program, article);
        wall.push_back(figures.milliseconds);
        cpu.push_back(figures.cpuMilliseconds);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    return {wall[wall.size() / 2], cpu[cpu.size() / 2]};
}

QByteArray writeArticle(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::printf("cannot write %s\n", qPrintable(path));
    return QFile::encodeName(path);
}

// The least time of runs runs of work, in milliseconds.
template <typename Work>
double leastMilliseconds(int runs, Work work)
{
    double least = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        least = std::min(least, double(timer.nsecsElapsed()) / 1e6);
    }
    return least;
}

// Inside one process, from the file to the encoded output: the one-pass road the command
// takes, and the whole-text road (read as lines, resolve, join, encode) beside it.
void inProcess(const QString& path, double megabytes, int runs)
{
    const double onePass = leastMilliseconds(runs, [&] {
        RandomSource random(std::make_unique<SplitMix64SeedSource>(1));
        qsizetype written = 0;
        SpinArticleBytes(*ReadFileBytes(path), random, [&](const char*, qsizetype size) { written += size; });
    });
    const double wholeText = leastMilliseconds(runs, [&] {
        RandomSource random(std::make_unique<SplitMix64SeedSource>(1));
        const QString text = *ReadTextFile(path);
        if (!IsBlankText(text))
            (void)JoinLinesCrLf(ResolveSpinText(text, random)).toUtf8();
    });
    std::printf("  in one process: one pass %.2f ms = %.0f MB/s; whole-text road %.2f ms = %.0f MB/s\n",
                onePass, megabytes / (onePass / 1000.0), wholeText, megabytes / (wholeText / 1000.0));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationDirPath() + QStringLiteral("/loomcraft-cli"));
    QTemporaryDir dir;
    std::vector<qsizetype> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(QByteArray(argv[i]).toLongLong());
    if (sizes.empty())
        sizes = {1, 100};

    const QByteArray word = writeArticle(dir.filePath(QStringLiteral("word.txt")), "word\r\n");
    const auto [start, startCpu] = medianMilliseconds(program, word, 21);
    std::printf("process start (one-word article): %.2f ms, %.2f ms of processor\n", start, startCpu);
    for (qsizetype megabytes : sizes) {
        QByteArray bytes = largefile::Article(megabytes * 1024 * 1024);
        const QByteArray path = writeArticle(dir.filePath(QStringLiteral("article%1.txt").arg(megabytes)), bytes);
        const double mb = double(bytes.size()) / (1024.0 * 1024.0);
        // A spawned command starts out sharing this process's memory, which its peak then
        // counts: the article is let go first.
        bytes = QByteArray();
        const int runs = megabytes <= 10 ? 21 : 3;
        const auto [total, totalCpu] = medianMilliseconds(program, path, runs);
        const RunFigures one = spin(program, path);
        std::printf("%.1f MB article: %.2f ms end to end, %.2f ms beyond process start = %.0f MB/s"
                    " (processor: %.2f ms beyond start = %.0f MB/s); peak memory %.0f MB = %.2f x"
                    " the article%s\n",
                    mb, total, total - start, mb / ((total - start) / 1000.0), totalCpu - startCpu,
                    mb / ((totalCpu - startCpu) / 1000.0), double(one.peakKilobytes) / 1024.0,
                    double(one.peakKilobytes) / 1024.0 / mb, one.status == 0 ? "" : " (FAILED)");
        inProcess(QFile::decodeName(path), mb, runs);
    }
    return 0;
}
