// Token colours of a highlight pass: text -> colour of every character.
#include "HexToColor.h"
#include "TokenHighlighter.h"
#include "TokenPalette.h"
#include "UniqueContent.h"

#include <QTest>

namespace {

// A colour the article had before the pass; characters the pass leaves alone keep it.
constexpr quint32 kPrior = 0x123456;

// One letter per character: "." black, "1"-"8" the palette entry of that depth,
// "p" the prior colour, "?" anything else.
QString describe(const ColourRuns& runs, qsizetype length)
{
    const QStringList palette = MakeTokenPalette();
    QString out;
    for (qsizetype i = 0; i < length; ++i) {
        const quint32 colour = ColourAt(runs, i);
        QChar letter = u'?';
        if (colour == 0)
            letter = u'.';
        else if (colour == kPrior)
            letter = u'p';
        for (int d = 0; d < palette.size(); ++d)
            if (colour == HexToColor(palette[d]))
                letter = QChar(u'1' + d);
        out += letter;
    }
    return out;
}

// The pass as a brace-by-brace walk that paints a colour per character: slow and plain,
// to compare the real pass with on texts full of stray braces.
std::vector<quint32> referencePass(const QString& text, const std::vector<quint32>& before)
{
    const QStringList palette = MakeTokenPalette();
    std::vector<quint32> colours = before;
    const qsizetype n = text.size();
    auto paint = [&](qsizetype from, qsizetype to, quint32 colour) {
        for (qsizetype k = std::max<qsizetype>(from, 0); k < std::min(to, n); ++k)
            colours[size_t(k)] = colour;
    };
    qsizetype d = 0, ps = 0, pl = 0, ts = 0, tl = 0;
    quint32 c = 0;
    bool segment = false;
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] == u'{') {
            if (d == 0) {
                if (pl > 0)
                    paint(ps, ps + pl, 0);
            } else if (segment) {
                paint(ts, ts + tl, c);
            }
            pl = 0;
            ++d;
            segment = true;
            ts = i;
            tl = 0;
        }
        if (d > 0) {
            ++tl;
            c = TokenDepthColour(palette, d);
        } else {
            ++pl;
        }
        if (text[i] == u'}') {
            --d;
            if (segment)
                paint(ts, ts + tl, c);
            if (d == 0) {
                ps = i + 1;
            } else {
                segment = true;
                ts = i + 1;
                tl = 1;
            }
        }
    }
    if (pl > 0)
        paint(ps, ps + pl, 0);
    return colours;
}

} // namespace

class TestHighlight : public QObject {
    Q_OBJECT
private slots:
    void hexToColor_data();
    void hexToColor();
    void palette();
    void colours_data();
    void colours();
    void openTokenKeepsItsColours();
    void runsAreCanonical();
    void depthBeyondPalette();
    void strayBracesMatchBraceByBraceWalk();
    void tokensFoundAtEveryOffset();
};

void TestHighlight::hexToColor_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<quint32>("colour");
    QTest::newRow("nominal: red in the low byte") << "078b1d" << quint32(7 + 139 * 256 + 29 * 65536);
    QTest::newRow("nominal: capitals") << "BB0000" << quint32(187);
    QTest::newRow("nominal: blue") << "0000bB" << quint32(187 * 65536);
    QTest::newRow("nominal: white") << "ffFFff" << quint32(0xFFFFFF);
    QTest::newRow("robustness: short string") << "07" << quint32(7);
    QTest::newRow("robustness: not hexadecimal") << "zz8b1d" << quint32(139 * 256 + 29 * 65536);
}

void TestHighlight::hexToColor()
{
    QFETCH(QString, hex);
    QFETCH(quint32, colour);
    QCOMPARE(HexToColor(hex), colour);
}

void TestHighlight::palette()
{
    const QStringList palette = MakeTokenPalette();
    QCOMPARE(palette, QStringList({"078b1d", "8313a4", "0e8098", "835e06", "51b9f4", "BB0000",
                                   "00BB00", "0000BB"}));
    QCOMPARE(TokenDepthColour(palette, 2), quint32(131 + 19 * 256 + 164 * 65536));
    QCOMPARE(TokenDepthColour(palette, 0), quint32(0));
}

void TestHighlight::colours_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("panel");

    QTest::newRow("nominal: empty") << "" << "" << QString("Unique Content: 0%");
    QTest::newRow("nominal: plain text") << "ab c" << "...." << QString("Unique Content: 0%");
    QTest::newRow("nominal: token alone") << "{a|b}" << "11111" << QString("Unique Content: 100%");
    QTest::newRow("nominal: token after text") << "ab {c|d}" << "...11111" << QString("Unique Content: 60%");
    QTest::newRow("nominal: nested") << "{a|{b|c}}" << "111222221" << QString("Unique Content: 100%");
    QTest::newRow("nominal: text after token") << "{a|b} x" << "11111.." << QString("Unique Content: 75%");
    QTest::newRow("nominal: nested with tail")
        << "{a{b}c}x" << "1122211." << QString("Unique Content: 75%");
    QTest::newRow("nominal: tokens side by side") << "{a}{b}" << "111111" << QString("Unique Content: 100%");
    QTest::newRow("nominal: line breaks") << "a\r\n{b|c}\r\n" << "...11111.." << QString("Unique Content: 75%");
    QTest::newRow("nominal: three deep")
        << "{{{a}}}" << "1233321" << QString("Unique Content: 100%");

    // A token never closed: the plain text before it is black, the token keeps its colours.
    QTest::newRow("unbalanced: open token") << "ab {cd" << "...ppp" << QString("Unique Content: 50%");
    QTest::newRow("unbalanced: open after a closed one") << "{a} {b|c" << "111.pppp" << QString("Unique Content: 100%");
    QTest::newRow("unbalanced: open inner token")
        << "{a|{b|c}" << "11122222" << QString("Unique Content: 100%");
    QTest::newRow("unbalanced: open inner, text after")
        << "{a|{b}c d" << "111222ppp" << QString("Unique Content: 100%");
    // An unmatched "}": no segment exists yet, the plain run is painted black at the end.
    QTest::newRow("unbalanced: stray close") << "a}b" << "..." << QString("Unique Content: 50%");
    // After the stray "}" the depth stays below zero, so "{c}" only returns to depth 0
    // and closes nothing: the plain run started at 0 is painted, the rest keeps its colours.
    QTest::newRow("unbalanced: stray close then token") << "a}b{c}" << "...ppp" << QString("Unique Content: 33.33%");
    QTest::newRow("unbalanced: doubled close")
        << "{a}}b{c}" << "111...pp" << QString("Unique Content: 66.67%");
    QTest::newRow("unbalanced: two stray closes then open") << "}}b{" << "...p" << QString("Unique Content: 100%");
}

void TestHighlight::colours()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const ColourRuns prior{{0, text.size(), kPrior}};
    const ColourRuns runs = HighlightTokenColours(text, MakeTokenPalette(), prior);
    QCOMPARE(describe(runs, text.size()), expected);
    QFETCH(QString, panel);
    QCOMPARE(UniqueContentCaptionFor(text), panel);
}

void TestHighlight::openTokenKeepsItsColours()
{
    // Typing "}" away from "ab {c|d}" leaves the token's colours as they were, black plain
    // text stays black, and closing the token again colours the same.
    const QStringList palette = MakeTokenPalette();
    const ColourRuns closed = HighlightTokenColours("ab {c|d}", palette);
    const ColourRuns open = HighlightTokenColours("ab {c|d", palette, closed);
    QCOMPARE(describe(open, 7), QString("...1111"));
    QCOMPARE(HighlightTokenColours("ab {c|d}", palette, open), closed);
}

void TestHighlight::runsAreCanonical()
{
    const ColourRuns runs = HighlightTokenColours("x {a|{b}} {c}", MakeTokenPalette());
    const quint32 green = HexToColor("078b1d");
    const quint32 purple = HexToColor("8313a4");
    const ColourRuns expected{{2, 3, green}, {5, 3, purple}, {8, 1, green}, {10, 3, green}};
    QCOMPARE(runs, expected);
}

void TestHighlight::depthBeyondPalette()
{
    // Nine levels: the ninth repeats the first colour; the pass completes on deep nesting.
    const QString nine = QString(9, u'{') + u'x' + QString(9, u'}');
    QCOMPARE(describe(HighlightTokenColours(nine, MakeTokenPalette()), nine.size()),
             QString("1234567811187654321"));
    const QString deep = QString(5000, u'{') + QString(5000, u'}');
    const ColourRuns runs = HighlightTokenColours(deep, MakeTokenPalette());
    QCOMPARE(ColourAt(runs, 4999), TokenDepthColour(MakeTokenPalette(), 5000));
    QCOMPARE(ColourAt(runs, 5000), TokenDepthColour(MakeTokenPalette(), 5000));
}

void TestHighlight::strayBracesMatchBraceByBraceWalk()
{
    // Random texts of braces, bars, letters and line breaks over random earlier colours;
    // the long ones make the pass give up gathering runs and paint per character.
    const QStringList palette = MakeTokenPalette();
    quint32 seed = 2024;
    auto next = [&seed](quint32 below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    for (int round = 0; round < 300; ++round) {
        const qsizetype length = round < 290 ? qsizetype(next(60)) : 20000;
        QString text;
        for (qsizetype i = 0; i < length; ++i)
            text += QStringLiteral("{{}}|ab\r\n")[next(9)];
        ColourRuns before;
        std::vector<quint32> beforeColours(size_t(length), 0);
        for (qsizetype at = 0; at < length;) {
            const qsizetype run = 1 + next(5);
            const quint32 colour = next(3) == 0 ? 0 : 1 + next(4);
            if (colour != 0)
                before.push_back({at, std::min(run, length - at), colour});
            for (qsizetype k = at; k < std::min(at + run, length); ++k)
                beforeColours[size_t(k)] = colour;
            at += run;
        }
        const ColourRuns runs = HighlightTokenColours(text, palette, before);
        const std::vector<quint32> expected = referencePass(text, beforeColours);
        for (qsizetype k = 0; k < length; ++k)
            if (ColourAt(runs, k) != expected[size_t(k)])
                QFAIL(qPrintable(QString("text %1, position %2").arg(text.left(80)).arg(k)));
        for (size_t r = 0; r < runs.size(); ++r) {
            QVERIFY(runs[r].length > 0 && runs[r].colour != 0);
            if (r > 0)
                QVERIFY(runs[r].start >= runs[r - 1].start + runs[r - 1].length);
        }
    }
}

void TestHighlight::tokensFoundAtEveryOffset()
{
    // Braces are looked for several characters at a time: a token at any distance from
    // the start, among long stretches of plain letters, is still found where it is.
    for (qsizetype offset = 0; offset < 40; ++offset) {
        const QString text = QString(offset, u'x') + QStringLiteral("{a|b}") + QString(37, u'y')
            + QStringLiteral("{c}") + QString(offset % 9, u'z');
        const QString expected = QString(offset, u'.') + QStringLiteral("11111") + QString(37, u'.')
            + QStringLiteral("111") + QString(offset % 9, u'.');
        QCOMPARE(describe(HighlightTokenColours(text, MakeTokenPalette()), text.size()), expected);
    }
}

QTEST_APPLESS_MAIN(TestHighlight)
#include "tst_highlight.moc"
