// The unique-content share of a text read in pieces is the share of the whole text, wherever
// the pieces are cut.
#include "UniqueContent.h"
#include "UniqueContentStream.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

float inPieces(const QString& text, qsizetype size)
{
    UniqueContentStream stream;
    for (qsizetype at = 0; at < text.size(); at += size)
        stream.feed(QStringView(text).sliced(at, std::min(size, text.size() - at)));
    return stream.percent();
}

} // namespace

class TestUniqueContentStream : public QObject {
    Q_OBJECT

private slots:
    void agreesWithTheWholeText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("plain") << "plain words\r\n";
        QTest::newRow("tokens") << "{a|b} x {c|{d|e}}\r\n";
        QTest::newRow("stray closing brace") << "a } b {c|d}";
        QTest::newRow("unclosed") << "{a|b {c|d}";
        QTest::newRow("surrogate pairs") << QString::fromUtf8("\xF0\x9F\x98\x80 {\xF0\x9F\x98\x80|b}");
    }
    void agreesWithTheWholeText()
    {
        QFETCH(QString, text);
        for (const qsizetype size : {1, 2, 3, 1000})
            QCOMPARE(inPieces(text, size), UniqueContentPercent(text));
    }

    void agreesOnRandomText()
    {
        const QStringList parts = {"{", "}", "|", "a", " ", "\r\n", "\n", QString::fromUtf8("\xC3\xA9")};
        QRandomGenerator random(26);
        for (int round = 0; round < 500; ++round) {
            QString text;
            for (int i = int(random.bounded(1, 80)); i > 0; --i)
                text += parts.at(int(random.bounded(parts.size())));
            QCOMPARE(inPieces(text, random.bounded(1, 9)), UniqueContentPercent(text));
        }
    }
};

QTEST_APPLESS_MAIN(TestUniqueContentStream)
#include "tst_uniquecontentstream.moc"
