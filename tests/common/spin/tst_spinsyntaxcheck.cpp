#include "SpinSyntaxCheck.h"

#include <QTest>

namespace {

// The check's findings as the command prints them: one line per problem, else the summary.
QString printed(const SpinSyntaxReport& report)
{
    if (report.problems.empty())
        return report.summary();
    QStringList lines;
    for (const SpinSyntaxProblem& p : report.problems)
        lines << p.toString();
    return lines.join(u'\n');
}

const QString kUnclosed = QStringLiteral(": unclosed \"{\" (kept as text)");
const QString kStray = QStringLiteral(": stray \"}\" (resolution stops here; the rest is kept as written)");
const QString kBar = QStringLiteral(": \"|\" outside a token (kept as text)");

} // namespace

class TestSpinSyntaxCheck : public QObject {
    Q_OBJECT

private slots:
    void check_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("clean: plain text") << "hello" << "No problems: 0 tokens, nested up to 0 deep.";
        QTest::newRow("clean: empty text") << "" << "No problems: 0 tokens, nested up to 0 deep.";
        QTest::newRow("clean: one token") << "{a|b}" << "No problems: 1 tokens, nested up to 1 deep.";
        QTest::newRow("clean: nested and side by side")
            << "{a|{b|{c|d}}} {e|f}" << "No problems: 4 tokens, nested up to 3 deep.";
        QTest::newRow("clean: empty tokens") << "{}{|}" << "No problems: 2 tokens, nested up to 1 deep.";
        QTest::newRow("clean: token across lines") << "{a\r\nb|c\nd|e\rf}" << "No problems: 1 tokens, nested up to 1 deep.";

        QTest::newRow("unclosed: with its bar") << "ab {c|d" << "1:4" + kUnclosed + "\n1:6" + kBar;
        QTest::newRow("unclosed: holding a token")
            << "{ {a|b} | c" << "1:1" + kUnclosed + "\n1:9" + kBar;
        QTest::newRow("unclosed: inside an unclosed one")
            << "{x|{y" << "1:1" + kUnclosed + "\n1:3" + kBar + "\n1:4" + kUnclosed;
        QTest::newRow("unclosed: outer of two, inner closes")
            << "{a|{b|c}" << "1:1" + kUnclosed + "\n1:3" + kBar;
        QTest::newRow("unclosed: after closed tokens") << "{a|b} {c" << "1:7" + kUnclosed;
        QTest::newRow("unclosed: two in a row") << "{{" << "1:1" + kUnclosed + "\n1:2" + kUnclosed;

        QTest::newRow("stray: alone") << "}" << "1:1" + kStray;
        QTest::newRow("stray: after a token, the rest not looked at")
            << "{a|b} } {c|d} | {" << "1:7" + kStray;
        QTest::newRow("stray: only the first") << "} }" << "1:1" + kStray;
        QTest::newRow("stray: bars before it, not after")
            << "a|b } c|d" << "1:2" + kBar + "\n1:5" + kStray;
        QTest::newRow("stray: one too many closing") << "{a|b}}" << "1:6" + kStray;

        QTest::newRow("bars: outside and between tokens")
            << "a|b|{c|d}|e" << "1:2" + kBar + "\n1:4" + kBar + "\n1:10" + kBar;
        QTest::newRow("bars: only a bar") << "|" << "1:1" + kBar;

        QTest::newRow("lines: CR LF") << "ab\r\ncd{\r\n|" << "2:3" + kUnclosed + "\n3:1" + kBar;
        QTest::newRow("lines: LF, CR and CR LF each end one line")
            << "a\n|\r|\r\n|" << "2:1" + kBar + "\n3:1" + kBar + "\n4:1" + kBar;
        QTest::newRow("lines: two CRs are two breaks") << "\r\r x|" << "3:3" + kBar;
        QTest::newRow("lines: LF then CR are two breaks") << "\n\r|" << "3:1" + kBar;
        QTest::newRow("lines: CR LF then LF") << "\r\n\n|" << "3:1" + kBar;
        QTest::newRow("lines: stray on a later line") << "{a|b}\r\n  }" << "2:3" + kStray;
        QTest::newRow("columns: characters, not UTF-16 units")
            << QString::fromUtf8("\xC3\xA9\xF0\x9F\x98\x80|") << "1:3" + kBar;
    }
    void check()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(printed(CheckSpinSyntax(text)), expected);
    }

    // The bookkeeping stays linear: a long run of nested and closed tokens is no problem,
    // and the one unclosed brace before it is still found at its place.
    void longArticle()
    {
        const QString text = QStringLiteral("x {") + QString("{a|{b|c}} ").repeated(100000);
        QCOMPARE(printed(CheckSpinSyntax(text)), QString("1:3" + kUnclosed));
        const QString deep = QString(50000, u'{') + QString(50000, u'}');
        QCOMPARE(printed(CheckSpinSyntax(deep)), QStringLiteral("No problems: 50000 tokens, nested up to 50000 deep."));
    }
};

QTEST_GUILESS_MAIN(TestSpinSyntaxCheck)
#include "tst_spinsyntaxcheck.moc"
