// The readings in pieces against the whole-text functions they stand for: the version
// count, the syntax check and the version lengths must agree on every text, wherever the
// pieces are cut, and keep little state on text made to make them grow.
#include "SpinCount.h"
#include "SpinCountStream.h"
#include "SpinLengthsStream.h"
#include "SpinSyntaxCheck.h"
#include "SpinSyntaxCheckStream.h"
#include "SpinVersionLengths.h"
#include "UnclosedBraceScan.h"

#include <QRandomGenerator>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// The text cut into pieces of the sizes given in turn (a 0 takes the rest).
std::vector<QStringView> cut(const QString& text, const std::vector<qsizetype>& sizes)
{
    std::vector<QStringView> pieces;
    qsizetype at = 0;
    for (std::size_t k = 0; at < text.size(); ++k) {
        const qsizetype size = sizes.empty() ? 0 : sizes[k % sizes.size()];
        const qsizetype take = size <= 0 ? text.size() - at : std::min(size, text.size() - at);
        pieces.push_back(QStringView(text).sliced(at, take));
        at += take;
    }
    return pieces;
}

struct Streamed {
    QString count;
    QStringList problems; // as check prints them, summary last when there are none
    SpinVersionLengths lengths;
};

// What the readings in pieces give, both passes fed the same pieces; the second reading's
// streams are made before the first reading, as a command makes them.
Streamed stream(const std::vector<QStringView>& pieces)
{
    UnclosedBraceScan braces;
    SpinCountStream count(braces);
    SpinLengthsStream lengths(braces);
    Streamed out;
    SpinSyntaxCheckStream check(braces, [&](const SpinSyntaxProblem& p) {
        out.problems << p.toString();
        return true;
    });
    for (QStringView piece : pieces)
        if (!braces.feed(piece))
            break;
    bool counting = true;
    bool checking = true;
    for (QStringView piece : pieces) {
        counting = counting && count.feed(piece);
        checking = checking && check.feed(piece);
        lengths.feed(piece);
    }
    if (out.problems.isEmpty())
        out.problems << check.summary().summary();
    out.count = QString::fromLatin1(count.decimal());
    out.lengths = lengths.lengths();
    return out;
}

Streamed whole(const QString& text)
{
    Streamed out;
    const SpinSyntaxReport report = CheckSpinSyntax(text);
    for (const SpinSyntaxProblem& p : report.problems)
        out.problems << p.toString();
    if (out.problems.isEmpty())
        out.problems << report.summary();
    out.count = CountSpinVersions(text);
    out.lengths = MeasureSpinVersions(text);
    return out;
}

void compare(const QString& text, const std::vector<qsizetype>& sizes)
{
    const Streamed expected = whole(text);
    const Streamed got = stream(cut(text, sizes));
    QCOMPARE(got.count, expected.count);
    QCOMPARE(got.problems, expected.problems);
    QCOMPARE(got.lengths.shortest, expected.lengths.shortest);
    QCOMPARE(got.lengths.longest, expected.lengths.longest);
}

} // namespace

class TestSpinStreams : public QObject {
    Q_OBJECT

private slots:
    void agreesWithTheWholeText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("plain") << "hello\r\n";
        QTest::newRow("tokens side by side") << "{a|b} x {c|d|e}\r\n";
        QTest::newRow("nested") << "{a|{b|{c|d}}} {e|f}\r\n";
        QTest::newRow("empty tokens") << "{}{|}{||}";
        QTest::newRow("unclosed holding a token") << "{ {a|b} | c\r\n";
        QTest::newRow("unclosed inside unclosed") << "{x|{y|{a|b}z";
        QTest::newRow("outer unclosed, inner closes") << "{a|{b|c}";
        QTest::newRow("unclosed then closed tokens") << "{{a|b}{c|d}|{e|f}\r\n";
        QTest::newRow("unclosed, later ones close") << "{ a { {b|c} | d } {e|f";
        QTest::newRow("stray alone") << "}";
        QTest::newRow("stray after tokens") << "{a|b} } {c|d} | {";
        QTest::newRow("stray after an unclosed run") << "a|b } c|d";
        QTest::newRow("one closing too many") << "{a|b}}|{";
        QTest::newRow("bars outside") << "a|b|{c|d}|e";
        QTest::newRow("token across lines") << "{a\r\nb|c\r\nd}\r\n|\r\n";
        QTest::newRow("surrogate pairs") << QString::fromUtf8("\xF0\x9F\x98\x80{\xF0\x9F\x98\x80|b} |\r\n");
        QTest::newRow("lone surrogates") << QString(QChar(0xD83D)) + "{a|" + QChar(0xDE00) + "}|";
        QTest::newRow("lone CR and LF as the check sees them") << "a\rb|\nc|\r\n|";
        QTest::newRow("a byte-order mark as a character") << QString(QChar(0xFEFF)) + "{a|b}|";
        QTest::newRow("only open braces") << QString(50, u'{');
        QTest::newRow("only bars") << QString(50, u'|');
        QTest::newRow("only closing braces") << QString(50, u'}');
        QTest::newRow("deep and closed") << QString(40, u'{') + "a|b" + QString(40, u'}');
        QTest::newRow("deep, half closed") << QString(40, u'{') + "a|b" + QString(20, u'}') + "|c";
        QTest::newRow("wide counts past 64 bits") << QString("{a|b|c|d}").repeated(40) + "{" + QString("{a|b|c}").repeated(50) + "|x}";
        QTest::newRow("big frames nested")
            << "{" + QString("{a|b}").repeated(70) + "|{" + QString("{a|b|c}").repeated(45) + "}}" + "{q|" + QString("{a|b}").repeated(66);
    }
    void agreesWithTheWholeText()
    {
        QFETCH(QString, text);
        for (const std::vector<qsizetype>& sizes :
             std::vector<std::vector<qsizetype>>{{0}, {1}, {2}, {3}, {1, 5}, {7, 2, 1}})
            compare(text, sizes);
    }

    // Random articles of the characters the readings tell apart, cut at random.
    void agreesOnRandomArticles()
    {
        const QStringList parts = {"{", "{", "|", "|", "}", "a", "bc", " ", "\r\n", "\r", "\n",
                                   QString::fromUtf8("\xC3\xA9"), QString::fromUtf8("\xF0\x9F\x98\x80"),
                                   QString(QChar(0xDE00)), QString(QChar(0xFEFF))};
        QRandomGenerator random(2612);
        for (int round = 0; round < 3000; ++round) {
            QString text;
            const int length = int(random.bounded(1, round % 10 == 0 ? 400 : 40));
            // A bias towards closing braces now and then, so that some texts close throughout.
            const bool closing = round % 3 == 0;
            for (int i = 0; i < length; ++i) {
                const int pick = int(random.bounded(parts.size() + (closing ? 3 : 0)));
                text += pick < parts.size() ? parts.at(pick) : QStringLiteral("}");
            }
            std::vector<qsizetype> sizes;
            for (int k = 0; k < 5; ++k)
                sizes.push_back(random.bounded(1, 12));
            compare(text, sizes);
            if (QTest::currentTestFailed()) {
                qWarning() << "text:" << text;
                return;
            }
        }
    }

    // Braces nested in a regular way, however deep, keep a few entries of state.
    void nestingKeepsLittleState_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("unclosed");
        QTest::newRow("open braces") << QString(100000, u'{') << qsizetype(100000);
        QTest::newRow("open with a bar each") << QString("{a|").repeated(50000) << qsizetype(50000);
        QTest::newRow("open, one a line") << QString("{\r\n").repeated(50000) << qsizetype(50000);
        QTest::newRow("nested and closed") << QString("{a|").repeated(50000) + QString(50000, u'}') << qsizetype(0);
        QTest::newRow("closed inside unclosed")
            << QString("{x|").repeated(30000) + QString("{a|b}").repeated(30000) << qsizetype(30000);
    }
    void nestingKeepsLittleState()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, unclosed);
        UnclosedBraceScan braces;
        qsizetype mostBraceRuns = 0;
        for (QStringView piece : cut(text, {4096})) {
            braces.feed(piece);
            mostBraceRuns = std::max(mostBraceRuns, braces.storedRuns());
        }
        QCOMPARE(braces.unclosedCount(), unclosed);
        QVERIFY2(mostBraceRuns <= 4, qPrintable(QString::number(mostBraceRuns)));

        SpinCountStream count(braces);
        SpinLengthsStream lengths(braces);
        qsizetype mostRuns = 0;
        for (QStringView piece : cut(text, {4096})) {
            count.feed(piece);
            lengths.feed(piece);
            mostRuns = std::max({mostRuns, count.storedRuns(), lengths.storedRuns()});
        }
        QVERIFY2(mostRuns <= 4, qPrintable(QString::number(mostRuns)));
        QCOMPARE(QString::fromLatin1(count.decimal()), CountSpinVersions(text));
    }

    // Braces nested without a pattern cost an entry a level; past two chunks of entries the
    // bottom ones wait in a temporary file, and the readings still agree with the whole text.
    void irregularNestingKeepsToTwoChunks_data()
    {
        QTest::addColumn<int>("closed"); // levels closed again at the end
        QTest::newRow("never closed") << 0;
        QTest::newRow("half closed") << 100000;
        QTest::newRow("all closed") << 200000;
    }
    void irregularNestingKeepsToTwoChunks()
    {
        QFETCH(int, closed);
        const QStringList levels = {"{a|", "{bb|", "{c", "{|", "{x|y|", "{\r\n|"};
        QRandomGenerator random(7);
        QString text;
        for (int i = 0; i < 200000; ++i)
            text += levels.at(int(random.bounded(levels.size())));
        text += QString(closed, u'}') + "|end";
        const qsizetype bound = 2 * RunStack<qint64>::kChunk + 2;
        UnclosedBraceScan braces;
        SpinCountStream count(braces);
        SpinLengthsStream lengths(braces);
        QStringList problems;
        SpinSyntaxCheckStream check(braces, [&](const SpinSyntaxProblem& p) {
            problems << p.toString();
            return true;
        });
        qsizetype most = 0;
        for (QStringView piece : cut(text, {65536})) {
            braces.feed(piece);
            most = std::max(most, braces.storedRuns());
        }
        for (QStringView piece : cut(text, {65536})) {
            count.feed(piece);
            lengths.feed(piece);
            check.feed(piece);
            most = std::max({most, count.storedRuns(), lengths.storedRuns()});
        }
        QVERIFY2(most <= bound, qPrintable(QString::number(most)));
        const Streamed expected = whole(text);
        QCOMPARE(QString::fromLatin1(count.decimal()), expected.count);
        QCOMPARE(lengths.lengths().shortest, expected.lengths.shortest);
        QCOMPARE(lengths.lengths().longest, expected.lengths.longest);
        if (problems.isEmpty())
            problems << check.summary().summary();
        QCOMPARE(problems, expected.problems);
    }

    // A disk that fills after the first spill: the stack goes on in memory and still gives
    // back, in order, the entries it had spilled before. A file size limit stands in for
    // the full disk.
    void stackSurvivesAFullDisk()
    {
        using Stack = RunStack<qint64>;
        const qint64 chunkBytes = Stack::kChunk * qint64(sizeof(Stack::Run));
        struct rlimit old {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limited = old;
        limited.rlim_cur = rlim_t(chunkBytes + chunkBytes / 2);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        const qint64 entries = 5 * Stack::kChunk; // distinct neighbours: one run each
        {
            Stack stack;
            for (qint64 i = 0; i < entries; ++i)
                stack.push(i);
            QCOMPARE(stack.size(), entries);
            QVERIFY(stack.runs() > 2 * Stack::kChunk); // the second spill failed
            Stack::BottomUp bottomUp(stack);
            for (qint64 i = 0; i < entries; ++i)
                QCOMPARE(bottomUp.next().value, i);
            QVERIFY(bottomUp.atEnd());
            for (qint64 i = entries - 1; i >= 0; --i) {
                QCOMPARE(stack.top(), i);
                stack.pop();
            }
            QVERIFY(stack.empty());
        }
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldSignal);
    }
};

QTEST_APPLESS_MAIN(TestSpinStreams)
#include "tst_spinstreams.moc"
