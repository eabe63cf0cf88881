// Phrase database figures: decryption throughput (beside `openssl enc -aes-128-ctr` on the
// same bytes as the floor), loading the shipped database, Smart Tokens over a 100 KB article
// and over 100 KB of real prose (the evaluation passages, repeated).
#include "ApplySmartTokens.h"
#include "DecryptPhraseFile.h"
#include "EncryptPhraseFile.h"
#include "LoadPhraseList.h"
#include "SpinnerSettings.h"
#include "TEncryption.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

#include <sys/resource.h>

namespace {

const QByteArray kPass = SpinnerSettings::kDefaultPassPhrase;
constexpr qint64 kBigSize = 256 << 20;

struct BigFile {
    BigFile()
    {
        QByteArray plain(kBigSize, Qt::Uninitialized);
        std::mt19937_64 random(1);
        for (qsizetype i = 0; i < plain.size(); i += 8) {
            const quint64 v = random();
            memcpy(plain.data() + i, &v, 8);
        }
        path = dir.filePath(QStringLiteral("big.dat"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(*EncryptPhraseFile(plain, kPass, "saltsalt"));
        // The same ciphertext alone, for openssl enc.
        QFile raw(dir.filePath(QStringLiteral("big.raw")));
        raw.open(QIODevice::WriteOnly);
        file.close();
        file.open(QIODevice::ReadOnly);
        file.seek(10);
        raw.write(file.read(kBigSize));
    }
    QTemporaryDir dir;
    QString path;
};

BigFile& bigFile()
{
    static BigFile file;
    return file;
}

void BM_DecryptPhraseFile256MB(benchmark::State& state)
{
    BigFile& big = bigFile();
    for (auto _ : state) {
        const auto ok = DecryptPhraseFile(big.path, QStringLiteral("/dev/null"), kPass);
        if (!ok || !*ok)
            state.SkipWithError("decryption failed");
    }
    state.SetBytesProcessed(state.iterations() * kBigSize);
}
BENCHMARK(BM_DecryptPhraseFile256MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The floor: OpenSSL's own counter mode over the same bytes (a different counter layout,
// the same amount of AES work), without the HMAC.
void BM_OpensslEncAes128Ctr256MB(benchmark::State& state)
{
    BigFile& big = bigFile();
    auto childSeconds = [] {
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
            + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    };
    const double before = childSeconds();
    for (auto _ : state) {
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"enc", "-d", "-aes-128-ctr", "-K", "000102030405060708090a0b0c0d0e0f", "-iv",
                       "01000000000000000000000000000000", "-in", big.dir.filePath("big.raw"), "-out",
                       "/dev/null"});
        if (!openssl.waitForFinished(-1) || openssl.exitCode() != 0)
            state.SkipWithError("openssl enc failed");
    }
    state.SetBytesProcessed(state.iterations() * kBigSize);
    // The work happens in the child: its CPU time per run, comparable to the CPU column
    // of the decryption above when the machine is busy.
    state.counters["child_cpu_ms"] = (childSeconds() - before) * 1000 / double(state.iterations());
}
BENCHMARK(BM_OpensslEncAes128Ctr256MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_LoadShippedDatabase(benchmark::State& state)
{
    int count = 0;
    for (auto _ : state) {
        const auto list = LoadPhraseList(QStringLiteral(PHRASE_DATABASE), kPass);
        count = list ? list->count() : 0;
        benchmark::DoNotOptimize(count);
    }
    state.counters["phrases"] = count;
}
BENCHMARK(BM_LoadShippedDatabase)->Unit(benchmark::kMillisecond);

// A 100 KB article of everyday words with a known phrase every thirty words or so.
QString article(const PhraseList& list, qsizetype size)
{
    const QStringList words = QStringLiteral(
        "the of and to in is was for that with on as it by at from this be are or an which "
        "have not had but were they their one all we can has there more been would time people "
        "new work first year years many most other some into could them these than may only over "
        "after also such made like good well way day because very just long little great through "
        "house water money business market school family report city team game world program")
                                  .split(QLatin1Char(' '));
    std::mt19937 random(3);
    QString text;
    int sentence = 0;
    while (text.size() < size) {
        if (random() % 30 == 0)
            text += list.key(int(random() % unsigned(list.count())));
        else
            text += words[int(random() % unsigned(words.size()))];
        if (++sentence % 14 == 0)
            text += (sentence % 70 == 0) ? QStringLiteral(".\r\n") : QStringLiteral(". ");
        else
            text += QLatin1Char(' ');
    }
    return text;
}

void BM_SmartTokens100KB(benchmark::State& state)
{
    const auto list = LoadPhraseList(QStringLiteral(PHRASE_DATABASE), kPass);
    if (!list || list->isEmpty()) {
        state.SkipWithError("shipped database missing");
        return;
    }
    const QString text = article(*list, 100 * 1024);
    qsizetype grown = 0;
    for (auto _ : state) {
        const QString result = ApplySmartTokens(*list, text);
        grown = result.size() - text.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["applied"] = double(list->entriesOccurringIn(text.toLower()).size());
    state.counters["grown_chars"] = double(grown);
}
BENCHMARK(BM_SmartTokens100KB)->Unit(benchmark::kMillisecond);

// Real prose holds many more known phrases than the article above: every passage of the
// evaluation set in turn until 100 KB.
void BM_SmartTokensProse100KB(benchmark::State& state)
{
    const auto list = LoadPhraseList(QStringLiteral(PHRASE_DATABASE), kPass);
    const QDir folder(QStringLiteral(EVALUATION_PASSAGES));
    const QStringList names = folder.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    if (!list || list->isEmpty() || names.isEmpty()) {
        state.SkipWithError("shipped database or evaluation passages missing");
        return;
    }
    QString text;
    for (int i = 0; text.size() < 100 * 1024; ++i) {
        QFile file(folder.filePath(names[i % names.size()]));
        if (!file.open(QIODevice::ReadOnly))
            break;
        text += QString::fromUtf8(file.readAll()) + QStringLiteral("\r\n");
    }
    qsizetype grown = 0;
    for (auto _ : state) {
        const QString result = ApplySmartTokens(*list, text);
        grown = result.size() - text.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["applied"] = double(list->entriesOccurringIn(text.toLower()).size());
    state.counters["grown_chars"] = double(grown);
}
BENCHMARK(BM_SmartTokensProse100KB)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
