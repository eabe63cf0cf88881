// Resolving in two readings, the draws first and the text after, against ResolveSpinText
// on the whole text: same bytes out, same draws, for every seed.
#include "CountingSeedSource.h"
#include "SpinArticleBytes.h"
#include "SpinChoiceFile.h"
#include "SpinChoicePlan.h"
#include "SpinPlannedResolver.h"
#include "SpinResolver.h"
#include "TextFile.h"
#include "TrimText.h"

#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <random>

#include <sys/resource.h>

namespace {

struct Spun {
    QByteArray out;
    int reseeds = 0;
    std::uint32_t state = 0;
};

// The whole text, its breaks made CR LF, resolved at once; Latin-1 keeps every byte as it is.
Spun wholeText(const QByteArray& bytes, std::uint64_t seed)
{
    CountingRandom random(seed);
    Spun spun;
    const QString text = JoinLinesCrLf(QString::fromLatin1(bytes));
    spun.out = JoinLinesCrLf(ResolveSpinText(text, *random.random)).toLatin1();
    spun.reseeds = random.seeds->reseeds;
    spun.state = random.random->state();
    return spun;
}

// Both readings, fed in pieces of the sizes pieceSizes gives in turn.
Spun twoReadings(const QByteArray& bytes, std::uint64_t seed, const std::vector<qsizetype>& pieceSizes)
{
    CountingRandom random(seed);
    Spun spun;
    SpinChoiceFile choices;
    const auto inPieces = [&](const auto& feed) {
        std::size_t k = 0;
        for (qsizetype at = 0; at < bytes.size();) {
            const qsizetype size = std::min(pieceSizes[k++ % pieceSizes.size()], bytes.size() - at);
            feed(bytes.constData() + at, size);
            at += size;
        }
    };
    SpinChoicePlan plan(*random.random, choices);
    inPieces([&](const char* data, qsizetype size) { plan.feed(data, size); });
    SpinPlannedResolver resolver(*random.random, choices,
                                 [&](const char* data, qsizetype size) { spun.out.append(data, size); });
    inPieces([&](const char* data, qsizetype size) { resolver.feed(data, size); });
    resolver.finish();
    spun.reseeds = random.seeds->reseeds;
    spun.state = random.random->state();
    return spun;
}

// Nested tokens at random: braces, bars, letters, empty alternatives, a stray "}" now and
// then, braces that never close, line breaks of every kind, NUL, UTF-8 and Windows-1252.
QByteArray randomNested(std::mt19937& gen, qsizetype size)
{
    static const char* const pieces[] = {"a", "bc", " ", "\r", "\n", "\r\n", "\xC3\xA9", "\xE2\x82\xAC",
                                         "\xE9", "\x80", "|", "||"};
    QByteArray bytes;
    int depth = 0;
    const bool stray = gen() % 4 == 0;
    while (bytes.size() < size) {
        const unsigned roll = gen() % 100;
        if (roll < 25) {
            bytes += '{';
            ++depth;
        } else if (roll < 45 && (depth > 0 || (stray && gen() % 10 == 0))) {
            bytes += '}';
            depth = std::max(0, depth - 1);
        } else if (roll < 46) {
            bytes += '\0';
        } else {
            bytes += pieces[gen() % (sizeof pieces / sizeof *pieces)];
        }
    }
    // Most close again; some leave braces open.
    if (gen() % 3 != 0)
        bytes += QByteArray(depth, '}');
    return bytes;
}

QByteArray repeated(const char* unit, qsizetype times)
{
    return QByteArray(unit).repeated(times);
}

} // namespace

class TestSpinPlanned : public QObject {
    Q_OBJECT
private slots:
    void sameAsTheWholeText_data();
    void sameAsTheWholeText();
    void sameAsTheWholeTextAtRandom();
    void sameFromAFileAtRandom();
    void choicesSurviveAFullDisk();
};

void TestSpinPlanned::sameAsTheWholeText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("blank") << QByteArray(" \r\n");
    QTest::newRow("no tokens") << QByteArray("plain | text");
    QTest::newRow("nominal") << QByteArray("The {quick|fast|rapid} fox.\r\nA {b|{c|d}} e\r\n");
    QTest::newRow("nested in every alternative") << QByteArray("{{a|b}|{c|{d|e|f}}|g{h|i}j}");
    QTest::newRow("empty alternatives") << QByteArray("x{}y{|}z{||}{|{|}}");
    QTest::newRow("unclosed before") << QByteArray("{{a|b} {c|{d");
    QTest::newRow("unclosed with bars") << QByteArray("{x|y|{a|b}|z");
    QTest::newRow("stray first") << QByteArray("} {a|b}\n");
    QTest::newRow("stray after a token") << QByteArray("{a|b}} {c|d}\rx\ny");
    QTest::newRow("stray after unclosed is impossible: it closes") << QByteArray("{a|b}{c|d}}");
    QTest::newRow("breaks split across alternatives") << QByteArray("{a\r|\nb}\r{c|\r\n}\n\r");
    QTest::newRow("break across a closing brace") << QByteArray("{a\r}\n");
    QTest::newRow("no break at the end") << QByteArray("{a|b}");
    QTest::newRow("ends in CR") << QByteArray("{a|b}\r");
    QTest::newRow("NUL inside") << QByteArray("{a\0|b}\0x", 8);
    QTest::newRow("UTF-8 and Windows-1252") << QByteArray("caf\xC3\xA9 {\x80|\xE9|\xE2\x82\xAC}");
    QTest::newRow("wide token") << "{" + repeated("w|", 300) + "last} and {" + repeated("|", 70000) + "}";
    QTest::newRow("wide tokens nested") << "{" + repeated("{" + repeated("v|", 260) + "x}|", 50) + "y}";
    // More tokens than the choices' cache holds, closing in the order they opened and in
    // the reverse order, and one open across all of them.
    QTest::newRow("many tokens in a row") << "{" + repeated("{a|b|c}", 1200000) + "|z}";
    QTest::newRow("nested deep and closed") << repeated("{a|", 1200000) + QByteArray(1200000, '}');
    QTest::newRow("nested deep, text at every level")
        << repeated("{a\r\n|", 300000) + repeated("b}", 300000) + "\n";
    QTest::newRow("nested deep, never closed") << repeated("{a|", 300000);
}

void TestSpinPlanned::sameAsTheWholeText()
{
    QFETCH(QByteArray, bytes);
    const std::vector<std::vector<qsizetype>> pieceSizes = {{1 << 16}, {1}, {3, 7, 1}};
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        const Spun expected = wholeText(bytes, seed);
        for (const auto& sizes : pieceSizes) {
            if (sizes.front() < 16 && bytes.size() > 100000)
                continue;
            const Spun got = twoReadings(bytes, seed, sizes);
            QCOMPARE(got.out, expected.out);
            QCOMPARE(got.reseeds, expected.reseeds);
            QCOMPARE(got.state, expected.state);
        }
    }
}

void TestSpinPlanned::sameAsTheWholeTextAtRandom()
{
    std::mt19937 gen(20261231);
    for (int round = 0; round < 2000; ++round) {
        const QByteArray bytes = randomNested(gen, qsizetype(gen() % 400));
        const std::uint64_t seed = gen();
        const std::vector<qsizetype> sizes = {qsizetype(1 + gen() % 50), qsizetype(1 + gen() % 5)};
        const Spun expected = wholeText(bytes, seed);
        const Spun got = twoReadings(bytes, seed, sizes);
        if (got.out != expected.out || got.reseeds != expected.reseeds || got.state != expected.state)
            QFAIL(qPrintable(QStringLiteral("round %1, seed %2, article %3")
                                 .arg(round).arg(seed).arg(QString::fromLatin1(bytes.toPercentEncoding()))));
    }
}

// The command's road: a file read twice, decoded, its output in UTF-8.
void TestSpinPlanned::sameFromAFileAtRandom()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("article.txt"));
    std::mt19937 gen(42);
    for (int round = 0; round < 200; ++round) {
        const QByteArray bytes = randomNested(gen, qsizetype(gen() % (round % 10 == 0 ? 200000 : 300)));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
        file.close();
        const std::uint64_t seed = gen();
        CountingRandom plain(seed);
        QByteArray expected;
        const QString text = JoinLinesCrLf(DecodeUpToNul(bytes));
        if (!IsBlankText(text))
            expected = JoinLinesCrLf(ResolveSpinText(text, *plain.random)).toUtf8();
        CountingRandom random(seed);
        QByteArray got;
        QVERIFY(SpinArticleFile(path, *random.random, [&](const char* data, qsizetype size) { got.append(data, size); }));
        QCOMPARE(got, expected);
        QCOMPARE(random.seeds->reseeds, plain.seeds->reseeds);
    }
}

// A disk that fills once the choice file holds a block and a half: the later blocks stay in
// memory, and the blocks written before still come back from the file. A file size limit
// stands in for the full disk.
void TestSpinPlanned::choicesSurviveAFullDisk()
{
    constexpr qint64 kBlock = 1 << 16;
    const qint64 tokens = 40 * kBlock; // far more blocks than the cache holds
    struct rlimit old {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = old;
    limited.rlim_cur = rlim_t(kBlock + kBlock / 2);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    {
        SpinChoiceFile choices;
        for (qint64 token = 0; token < tokens; ++token)
            choices.write(token, std::uint32_t(token % 7));
        for (qint64 token = 0; token < tokens; ++token)
            if (choices.read(token) != std::optional<std::uint32_t>(std::uint32_t(token % 7)))
                QFAIL(qPrintable(QStringLiteral("token %1").arg(token)));
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
}

QTEST_APPLESS_MAIN(TestSpinPlanned)
#include "tst_spinplanned.moc"
