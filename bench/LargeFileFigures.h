#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <sys/resource.h>

#include <cstdio>
#include <random>

// Shared pieces of the by-hand large-file runs: a generated article, a stopwatch that prints
// each step with the process's peak memory, and a byte comparison of two files.
namespace largefile {

// Paragraphs of words with a spin token about every sixth word, CR LF line breaks. An
// unbalanced article leaves out the closing brace of every fifth token and puts a stray one
// after every 23rd word, so tokens nest ever deeper and some closings have no opening.
inline QByteArray Article(qsizetype bytes, bool unbalanced = false)
{
    static const char* const words[] = {"the", "quick", "brown", "fox", "jumps", "over", "lazy",
                                        "dog", "article", "writer", "publish", "content"};
    std::mt19937 gen(11);
    QByteArray text;
    text.reserve(bytes + 1024);
    while (text.size() < bytes) {
        const int count = 40 + int(gen() % 80);
        for (int w = 0; w < count; ++w) {
            if (gen() % 6 == 0) {
                text += QByteArray("{") + words[gen() % 12] + '|' + words[gen() % 12];
                if (!unbalanced || gen() % 5 != 0)
                    text += '}';
            } else {
                text += words[gen() % 12];
            }
            if (unbalanced && gen() % 23 == 0)
                text += '}';
            text += w + 1 < count ? " " : ".\r\n\r\n";
        }
    }
    return text;
}

inline long PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

class Stopwatch {
public:
    Stopwatch() { m_timer.start(); }
    void step(const char* what)
    {
        std::printf("%-40s %8.2f s   peak %6ld MB\n", what, m_timer.restart() / 1000.0, PeakMegabytes());
        std::fflush(stdout);
    }

private:
    QElapsedTimer m_timer;
};

// The article the arguments ask for ([MEGABYTES [unbalanced]], 100 MB by default), written to
// path; the stopwatch reports the step.
inline QByteArray WriteArticleFromArguments(int argc, char** argv, const QString& path, Stopwatch& watch)
{
    const qsizetype megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100;
    const bool unbalanced = argc > 2 && QByteArray(argv[2]) == "unbalanced";
    const QByteArray bytes = Article(megabytes * 1024 * 1024, unbalanced);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::printf("cannot write %s\n", qPrintable(path));
    std::printf("%s article: %lld bytes\n", unbalanced ? "unbalanced" : "balanced",
                static_cast<long long>(bytes.size()));
    watch.step("write the article");
    return bytes;
}

inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace largefile
