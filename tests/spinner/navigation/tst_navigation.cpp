// Word and token navigation: the scans and the moves built on them.
#include "WordNavigation.h"

#include <QTest>

Q_DECLARE_METATYPE(TextSelection)

namespace {

// A move as the window makes it: Tab, Shift+Tab, Ctrl + left click, Next Word, Previous Word.
enum class Move { Tab, BackTab, CtrlClick, NextWord, PreviousWord };

TextSelection apply(Move move, const QString& text, qsizetype start)
{
    switch (move) {
    case Move::Tab: return TabForward(text, start);
    case Move::BackTab: return TabBackward(text, start);
    case Move::CtrlClick: return WordOrTokenAt(text, start);
    case Move::NextWord: return NextWord(text, start);
    case Move::PreviousWord: return PreviousWord(text, start);
    }
    return {};
}

} // namespace

class TestNavigation : public QObject {
    Q_OBJECT
private slots:
    void wordStart_data();
    void wordStart();
    void nextSeparator_data();
    void nextSeparator();
    void moves_data();
    void moves();
};

void TestNavigation::wordStart_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("p");
    QTest::addColumn<qsizetype>("expected");
    QTest::newRow("nominal: inside second word") << "one two three" << qsizetype(6) << qsizetype(4);
    QTest::newRow("nominal: first word") << "one two" << qsizetype(2) << qsizetype(0);
    QTest::newRow("inside a token") << "ab {c d|e} f" << qsizetype(6) << qsizetype(3);
    QTest::newRow("inside a nested token") << "{x|{y|z}}" << qsizetype(6) << qsizetype(0);
    QTest::newRow("nested token after text") << "w {x|{y|z}}" << qsizetype(7) << qsizetype(2);
    QTest::newRow("just after a token") << "ab {c|d}" << qsizetype(8) << qsizetype(3);
    QTest::newRow("accented letters are word characters") << "très été" << qsizetype(7) << qsizetype(5);
    QTest::newRow("apostrophe separates") << "don't" << qsizetype(5) << qsizetype(4);
    QTest::newRow("line break") << "ab\r\ncd" << qsizetype(5) << qsizetype(4);
    QTest::newRow("robustness: p at or below 0") << "abc" << qsizetype(-1) << qsizetype(0);
    QTest::newRow("robustness: p past the end") << "ab cd" << qsizetype(99) << qsizetype(3);
    QTest::newRow("robustness: stray closing brace") << "a}b c" << qsizetype(4) << qsizetype(2);
}

void TestNavigation::wordStart()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, p);
    QFETCH(qsizetype, expected);
    QCOMPARE(WordStart(text, p), expected);
}

void TestNavigation::nextSeparator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("k");
    QTest::addColumn<qsizetype>("expected"); // -1: none
    QTest::newRow("nominal") << "one two" << qsizetype(0) << qsizetype(3);
    QTest::newRow("token skipped whole") << "ab {c d|e} f" << qsizetype(3) << qsizetype(10);
    QTest::newRow("token opened before k stops at its blank") << "{c d|e} f" << qsizetype(1) << qsizetype(2);
    QTest::newRow("last word has none") << "one two" << qsizetype(4) << qsizetype(-1);
    QTest::newRow("k at the end") << "one" << qsizetype(3) << qsizetype(-1);
    QTest::newRow("blank text") << " \r\n " << qsizetype(0) << qsizetype(-1);
    QTest::newRow("CR of a break") << "a\r\nb" << qsizetype(0) << qsizetype(1);
}

void TestNavigation::nextSeparator()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, k);
    QFETCH(qsizetype, expected);
    QCOMPARE(NextSeparator(text, k).value_or(-1), expected);
}

void TestNavigation::moves_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("move");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<TextSelection>("expected");
    const int tab = int(Move::Tab), back = int(Move::BackTab), click = int(Move::CtrlClick);
    const QString three = QStringLiteral("one two three");
    QTest::newRow("tab from caret at 0 skips the current word") << three << tab << qsizetype(0) << TextSelection{4, 3};
    QTest::newRow("tab to the last word") << three << tab << qsizetype(4) << TextSelection{8, 5};
    QTest::newRow("tab past the end starts over") << three << tab << qsizetype(8) << TextSelection{0, 3};
    QTest::newRow("shift+tab from three") << three << back << qsizetype(8) << TextSelection{4, 3};
    QTest::newRow("shift+tab from two") << three << back << qsizetype(4) << TextSelection{0, 3};
    QTest::newRow("shift+tab from one stays") << three << back << qsizetype(0) << TextSelection{0, 3};
    const QString token = QStringLiteral("ab {c d|e} f");
    QTest::newRow("tab selects a token whole") << token << tab << qsizetype(0) << TextSelection{3, 7};
    QTest::newRow("tab after a token") << token << tab << qsizetype(3) << TextSelection{11, 1};
    QTest::newRow("shift+tab onto a token") << token << back << qsizetype(11) << TextSelection{3, 7};
    QTest::newRow("ctrl+click inside a token") << token << click << qsizetype(6) << TextSelection{3, 7};
    QTest::newRow("ctrl+click on a word") << token << click << qsizetype(1) << TextSelection{0, 2};
    QTest::newRow("ctrl+click in a nested token") << "{x|{y|z}}" << click << qsizetype(6) << TextSelection{0, 9};
    QTest::newRow("tab falls back past punctuation") << "a. b" << tab << qsizetype(0) << TextSelection{3, 1};
    QTest::newRow("shift+tab falls back past punctuation") << "a .b" << back << qsizetype(3) << TextSelection{0, 1};
    QTest::newRow("apostrophe: tab from don") << "don't" << tab << qsizetype(0) << TextSelection{4, 1};
    QTest::newRow("apostrophe: shift+tab from t") << "don't" << back << qsizetype(4) << TextSelection{0, 3};
    QTest::newRow("across a line break") << "ab\r\ncd" << tab << qsizetype(0) << TextSelection{4, 2};
    QTest::newRow("robustness: no word at all leaves the caret after the first separator")
        << "..." << tab << qsizetype(0) << TextSelection{1, 0};
    QTest::newRow("robustness: blank text") << "   " << tab << qsizetype(1) << TextSelection{3, 0};
    QTest::newRow("next word from the last word goes to the end")
        << three << int(Move::NextWord) << qsizetype(8) << TextSelection{13, 0};
    QTest::newRow("next word does not look further")
        << "a. b" << int(Move::NextWord) << qsizetype(0) << TextSelection{2, 0};
    QTest::newRow("previous word") << three << int(Move::PreviousWord) << qsizetype(8) << TextSelection{4, 3};
}

void TestNavigation::moves()
{
    QFETCH(QString, text);
    QFETCH(int, move);
    QFETCH(qsizetype, start);
    QFETCH(TextSelection, expected);
    const TextSelection got = apply(Move(move), text, start);
    QCOMPARE(got.start, expected.start);
    QCOMPARE(got.length, expected.length);
}

QTEST_APPLESS_MAIN(TestNavigation)
#include "tst_navigation.moc"
