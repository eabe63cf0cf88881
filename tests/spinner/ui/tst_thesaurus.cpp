// The thesaurus on MyThes data: meanings as contexts, lower-case retry, encodings, fallbacks.
#include "MyThesThesaurus.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Entry {
    QString word;
    QStringList meanings; // "(pos)|syn|syn..."
};

// Writes a MyThes index/data pair in the given encoding ("UTF-8" or "ISO8859-1").
void writeThesaurus(const QString& indexPath, const QString& dataPath, const QByteArray& encoding,
                    QList<Entry> entries)
{
    auto encode = [&encoding](const QString& text) {
        return encoding == "UTF-8" ? text.toUtf8() : text.toLatin1();
    };
    std::sort(entries.begin(), entries.end(),
              [&](const Entry& a, const Entry& b) { return encode(a.word) < encode(b.word); });
    QByteArray data = encoding + "\n";
    QByteArray index = encoding + "\n" + QByteArray::number(entries.size()) + "\n";
    for (const Entry& entry : entries) {
        index += encode(entry.word) + "|" + QByteArray::number(data.size()) + "\n";
        data += encode(entry.word) + "|" + QByteArray::number(entry.meanings.size()) + "\n";
        for (const QString& meaning : entry.meanings)
            data += encode(meaning) + "\n";
    }
    QFile indexFile(indexPath);
    QFile dataFile(dataPath);
    QVERIFY(indexFile.open(QIODevice::WriteOnly) && dataFile.open(QIODevice::WriteOnly));
    indexFile.write(index);
    dataFile.write(data);
}

const QList<Entry> kEntries{
    {"big", {"(adj)|large|ample (similar term)|little (antonym)|small (antonym)",
             "(adj)|important (similar term)|of import (similar term)"}},
    {QString::fromUtf8("café"), {"(noun)|coffee shop|coffeehouse|restaurant (generic term)"}},
    {"only antonyms", {"(adj)|opposite (antonym)"}},
};

} // namespace

class TestThesaurus : public QObject {
    Q_OBJECT
private slots:
    void meaningsBecomeContexts_data();
    void meaningsBecomeContexts();
    void lookupFailures();
    void programFolderComesFirst();
    void systemData();
};

void TestThesaurus::meaningsBecomeContexts_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::newRow("nominal: UTF-8") << QByteArray("UTF-8");
    QTest::newRow("nominal: ISO8859-1") << QByteArray("ISO8859-1");
}

void TestThesaurus::meaningsBecomeContexts()
{
    QFETCH(QByteArray, encoding);
    QTemporaryDir dir;
    writeThesaurus(dir.filePath("th.idx"), dir.filePath("th.dat"), encoding, kEntries);
    MyThesThesaurus thesaurus(dir.filePath("th.idx"), dir.filePath("th.dat"));

    QVERIFY(thesaurus.lookup("Big")); // not found as typed, found in lower case
    QCOMPARE(thesaurus.contexts().size(), 2);
    const ThesaurusContext& first = thesaurus.contexts()[0];
    QCOMPARE(first.contextWord, QString("large"));
    QCOMPARE(first.label, QString("(adj)"));
    QCOMPARE(first.listNumber, 1);
    // Annotations stay, antonyms are left out.
    QCOMPARE(first.lists[0], QStringList({"large", "ample (similar term)"}));
    QVERIFY(first.lists[1].isEmpty() && first.lists[2].isEmpty() && first.lists[3].isEmpty());
    QCOMPARE(thesaurus.contexts()[1].contextWord, QString("important")); // annotation removed
    QCOMPARE(thesaurus.contexts()[1].lists[0],
             QStringList({"important (similar term)", "of import (similar term)"}));

    QVERIFY(thesaurus.lookup(QString::fromUtf8("CAFÉ")));
    QCOMPARE(thesaurus.contexts().size(), 1);
    QCOMPARE(thesaurus.contexts()[0].label, QString("(noun)"));
    QCOMPARE(thesaurus.contexts()[0].contextWord, QString("coffee shop"));
}

void TestThesaurus::lookupFailures()
{
    QTemporaryDir dir;
    writeThesaurus(dir.filePath("th.idx"), dir.filePath("th.dat"), "UTF-8", kEntries);
    MyThesThesaurus thesaurus(dir.filePath("th.idx"), dir.filePath("th.dat"));
    QVERIFY(thesaurus.lookup("big"));
    QVERIFY(!thesaurus.lookup("unknown"));
    QVERIFY(thesaurus.contexts().isEmpty()); // the last hit's contexts are gone
    QVERIFY(!thesaurus.lookup("only antonyms")); // a meaning without synonyms gives no context
    QVERIFY(!thesaurus.lookup(""));

    MyThesThesaurus missing(dir.filePath("none.idx"), dir.filePath("none.dat"));
    QVERIFY(!missing.isOpen());
    QVERIFY(!missing.lookup("big"));

    QFile garbage(dir.filePath("bad.dat"));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write("\xff\xfe\x00garbage");
    garbage.close();
    MyThesThesaurus unreadable(dir.filePath("bad.dat"), dir.filePath("bad.dat"));
    QVERIFY(!unreadable.lookup("big"));
}

void TestThesaurus::programFolderComesFirst()
{
    QTemporaryDir dir;
    writeThesaurus(dir.filePath("Lexinor.idx"), dir.filePath("Lexinor.adt"), "UTF-8",
                   {{"zyzzyva", {"(noun)|weevil|beetle"}}});
    auto own = MyThesThesaurus::openDefault(dir.path());
    QVERIFY(own->lookup("zyzzyva"));
    QCOMPARE(own->contexts()[0].contextWord, QString("weevil"));
}

void TestThesaurus::systemData()
{
    if (!QFile::exists("/usr/share/mythes/th_en_US_v2.idx"))
        QSKIP("mythes-en-us is not installed");
    QTemporaryDir empty;
    auto thesaurus = MyThesThesaurus::openDefault(empty.path());
    QVERIFY(thesaurus->lookup("Big"));
    const ThesaurusContext& first = thesaurus->contexts().first();
    QCOMPARE(first.contextWord, QString("large"));
    QCOMPARE(first.label, QString("(adj)"));
    QVERIFY(first.lists[0].contains("huge (similar term)"));
    for (const ThesaurusContext& context : thesaurus->contexts())
        for (const QString& word : context.lists[0])
            QVERIFY2(!word.contains("(antonym)"), qPrintable(word));
}

QTEST_GUILESS_MAIN(TestThesaurus)
#include "tst_thesaurus.moc"
