#include "ApplySmartTokens.h"
#include "CapitalizeAlternatives.h"
#include "FindPhraseDatabase.h"
#include "LoadPhraseList.h"
#include "MatchCaseKind.h"
#include "PhraseList.h"
#include "ReplacePhrase.h"
#include "SpinnerSettings.h"
#include "TextCase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <random>

namespace {

const QByteArray kPass = SpinnerSettings::kDefaultPassPhrase;

PhraseList listOf(const QString& text)
{
    return PhraseList::fromText(text);
}

// The pass as a plain loop over all entries, each one a full replacement.
QString sequentialSmartTokens(const PhraseList& list, const QString& text)
{
    const QString lowered = LowerAsciiLetters(text);
    QString current = text;
    for (int i = 0; i < list.count(); ++i) {
        if (list.key(i).isEmpty() || !lowered.contains(list.key(i)))
            continue;
        current = ReplacePhrase(current, list.key(i), SmartToken(list.alternatives(i)),
                                ReplaceOption::ReplaceAll | ReplaceOption::IgnoreCase);
    }
    return current;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestPhrase : public QObject {
    Q_OBJECT

private slots:
    void smartTokens_data();
    void smartTokens();
    void smartTokensMatchesSequentialPass();
    void replacePhraseOptions_data();
    void replacePhraseOptions();
    void matchCaseKind_data();
    void matchCaseKind();
    void capitalizeAlternatives_data();
    void capitalizeAlternatives();
    void lineFormat();
    void linesWithBracesAreSkipped();
    void loadEncryptedList();
    void shippedDatabase();
    void findDatabaseAndSettings();
};

void TestPhrase::smartTokens_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("article");
    QTest::addColumn<QString>("expected");
    const QString quick = QStringLiteral("quick|fast\n");
    QTest::newRow("case of each occurrence, longer word left alone")
        << quick << "Quick quick QUICK quickly" << "{Quick|Fast} {quick|fast} {QUICK|FAST} quickly";
    QTest::newRow("inside an existing token") << quick << "{quick|fast} {a|{b|quick}} quick"
                                              << "{quick|fast} {a|{b|quick}} {quick|fast}";
    QTest::newRow("letters and digits touching") << quick << "quickquick quick2 2quick xquick"
                                                 << "quickquick quick2 2quick xquick";
    QTest::newRow("accented letter touching") << quick << "équick quické" << "équick quické";
    QTest::newRow("punctuation and apostrophes") << quick << "quick, quick's (quick)"
                                                 << "{quick|fast}, {quick|fast}'s ({quick|fast})";
    QTest::newRow("list order: shorter key first") << "quick|fast\nquick brown|speedy brown\n"
                                                   << "Quick brown fox" << "{Quick|Fast} brown fox";
    QTest::newRow("list order: longer key first") << "quick brown|speedy brown\nquick|fast\n"
                                                  << "Quick brown fox" << "{Quick brown|Speedy brown} fox";
    QTest::newRow("key with a capital never applies") << "Quick|fast\n" << "Quick quick" << "Quick quick";
    QTest::newRow("lone capital counts as all capitals") << "i|me\n" << "I think i" << "{I|ME} think {i|me}";
    QTest::newRow("blank alternative stays empty") << "k| |a\n" << "K k" << "{K||A} {k||a}";
    QTest::newRow("alternatives trimmed, key not") << " quick| fast\t|  \n" << "a quick, quick"
                                                   << "a quick,{ quick|fast|}";
    QTest::newRow("key alone") << "quick\n" << "quick" << "{quick}";
    QTest::newRow("stray closing brace") << quick << "} quick" << "} {quick|fast}";
    QTest::newRow("unclosed brace") << quick << "{ quick" << "{ quick";
    QTest::newRow("accented capitals match, case only from A to Z")
        << "élan|flair\n" << "élan ÉLAN Élan" << "{élan|flair} {élan|flair} {élan|flair}";
    QTest::newRow("accented capital alone is not found") << "élan|flair\n" << "ÉLAN" << "ÉLAN";
    QTest::newRow("ß keeps the positions") << "straße|road\nquick|fast\n" << "STRAßE ß quick"
                                           << "{Straße|Road} ß {quick|fast}";
    QTest::newRow("empty line and no match") << "\nslow|sluggish\n" << "quick" << "quick";
    QTest::newRow("duplicate keys: the first wins") << "quick|fast\nquick|rapid\n" << "quick"
                                                    << "{quick|fast}";
    QTest::newRow("token text found by later entries stays")
        << "quick|fast pace\nfast|rapid\n" << "quick, fast" << "{quick|fast pace}, {fast|rapid}";
    QTest::newRow("empty article") << quick << "" << "";
}

void TestPhrase::smartTokens()
{
    QFETCH(QString, list);
    QFETCH(QString, article);
    QFETCH(QString, expected);
    QCOMPARE(ApplySmartTokens(listOf(list), article), expected);
}

// The one-scan pass must give exactly what applying every entry in list order gives.
void TestPhrase::smartTokensMatchesSequentialPass()
{
    const QStringList words{"a", "an", "ab", "b", "ba", "abc", "c", "A", "B", "AB", "é", "É", "{", "}", "|",
                            " ", " ", " ", ",", "1", "ß", "\n", "\r\n", "\r"};
    std::mt19937 random(7);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    for (int round = 0; round < 2000; ++round) {
        QString listText;
        const int entries = 1 + pick(12);
        for (int e = 0; e < entries; ++e) {
            const int pieces = 1 + pick(3);
            for (int p = 0; p < pieces; ++p) {
                if (p > 0)
                    listText += QLatin1Char('|');
                const int parts = 1 + pick(3);
                for (int w = 0; w < parts; ++w)
                    listText += words[pick(int(words.size()) - 8)] + (w + 1 < parts ? " " : "");
            }
            listText += QLatin1Char('\n');
        }
        QString article;
        for (int w = pick(40); w > 0; --w)
            article += words[pick(int(words.size()))];
        const PhraseList list = listOf(listText);
        QCOMPARE(ApplySmartTokens(list, article), sequentialSmartTokens(list, article));
    }
}

void TestPhrase::replacePhraseOptions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("options");
    QTest::addColumn<QString>("expected");
    const int all = int(ReplaceOption::ReplaceAll);
    const int ignore = int(ReplaceOption::IgnoreCase);
    QTest::newRow("both") << "Quick quick" << (all | ignore) << "{Quick|Fast} {quick|fast}";
    QTest::newRow("case-sensitive") << "Quick quick" << all << "Quick {quick|fast}";
    QTest::newRow("first only") << "quick quick" << ignore << "{quick|fast} quick";
    QTest::newRow("first only, kept occurrence ends it") << "quickly quick" << ignore << "quickly quick";
    QTest::newRow("occurrence at the end") << "so quick" << (all | ignore) << "so {quick|fast}";
}

void TestPhrase::replacePhraseOptions()
{
    QFETCH(QString, text);
    QFETCH(int, options);
    QFETCH(QString, expected);
    QCOMPARE(ReplacePhrase(text, "quick", "{quick|fast}", ReplaceOptions(options)), expected);
    QCOMPARE(ReplacePhrase(text, "", "{x}", ReplaceOptions(options)), text);
}

void TestPhrase::matchCaseKind_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("lower") << "quick" << 0;
    QTest::newRow("capitalised") << "Quick" << 1;
    QTest::newRow("capitals and spaces") << "QUICK FOX" << 2;
    QTest::newRow("lone capital") << "I" << 2;
    QTest::newRow("capital with digit") << "A1" << 1;
    QTest::newRow("leading space then capitals") << " AB" << 2;
    QTest::newRow("accented capitals") << "ÉLAN" << 0;
    QTest::newRow("capitals with accented capital") << "ELÉ" << 1;
}

void TestPhrase::matchCaseKind()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QCOMPARE(MatchCaseKind(text), kind);
}

void TestPhrase::capitalizeAlternatives_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nominal") << "{quick|fast|rapid one}" << "{Quick|Fast|Rapid one}";
    QTest::newRow("empty pieces") << "{k||a|}" << "{K||A|}";
    QTest::newRow("only a to z raised") << "{élan|1st| x}" << "{élan|1st| x}";
    QTest::newRow("empty token") << "{}" << "{}";
}

void TestPhrase::capitalizeAlternatives()
{
    QFETCH(QString, token);
    QFETCH(QString, expected);
    QCOMPARE(CapitalizeAlternatives(token), expected);
}

void TestPhrase::lineFormat()
{
    const PhraseList list = ParsePhraseList(QByteArray("quick|fast|rapid\r\n\r\nk| |a|\nsolo\rcaf\xe9|x\0after", 48));
    QCOMPARE(list.count(), 5);
    QCOMPARE(list.alternatives(0), QStringList({"quick", "fast", "rapid"}));
    QCOMPARE(list.key(1), QString());
    QCOMPARE(list.alternatives(1), QStringList({""}));
    QCOMPARE(list.alternatives(2), QStringList({"k", " ", "a", ""}));
    QCOMPARE(list.alternatives(3), QStringList({"solo"}));
    QCOMPARE(list.key(4), QStringLiteral("café")); // not UTF-8: read as Windows-1252
    QCOMPARE(ParsePhraseList("").count(), 0);
}

void TestPhrase::linesWithBracesAreSkipped()
{
    // A brace in a phrase would break the spin syntax of every article it is applied to.
    const PhraseList list = ParsePhraseList("quick|fast\nk|{a|b}\nx}|y\n{z\nlast|one\n");
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.key(0), QStringLiteral("quick"));
    QCOMPARE(list.key(1), QStringLiteral("last"));
    QCOMPARE(list.skipped(), 3);
    QCOMPARE(SkippedPhrasesNote(list),
             QStringLiteral("3 lines of the phrase list skipped: a \"{\" or \"}\" in a phrase would break the spin syntax"));
    QCOMPARE(SkippedPhrasesNote(ParsePhraseList("a|b\n")), QString());
}

void TestPhrase::loadEncryptedList()
{
    // Written by 7-Zip (ZIP entry, AES-128, Store) under the default pass phrase.
    const QString fixture = QFINDTESTDATA("data/phrase/sample.dat");
    QVERIFY(!fixture.isEmpty());
    auto list = LoadPhraseList(fixture, kPass);
    QVERIFY(list);
    QCOMPARE(list->count(), 5);
    QCOMPARE(list->alternatives(0), QStringList({"quick", "fast", "rapid"}));
    QCOMPARE(list->alternatives(4), QStringList({"last", "x"}));

    list = LoadPhraseList(fixture, "wrong pass");
    QVERIFY(list);
    QCOMPARE(list->count(), 0);

    QTemporaryDir dir;
    QFile original(fixture);
    QVERIFY(original.open(QIODevice::ReadOnly));
    QByteArray damaged = original.readAll();
    damaged[10] = char(damaged[10] ^ ('q' ^ 'Q')); // the first data byte: its letter case flips
    const QString damagedPath = dir.filePath(QStringLiteral("damaged.dat"));
    QVERIFY(writeFile(damagedPath, damaged));
    QString problem;
    // Nothing of a database that fails its check is used, not even what decrypted.
    list = LoadPhraseList(damagedPath, kPass, &problem);
    QVERIFY(list);
    QCOMPARE(list->count(), 0);
    QCOMPARE(problem, QStringLiteral("damaged: authentication failed"));
    const QString shortPath = dir.filePath(QStringLiteral("short.dat"));
    QByteArray whole = damaged;
    whole[10] = char(whole[10] ^ ('q' ^ 'Q'));
    QVERIFY(writeFile(shortPath, whole.left(whole.size() - 12)));
    list = LoadPhraseList(shortPath, kPass, &problem);
    QVERIFY(list);
    QCOMPARE(list->count(), 0);
    QVERIFY2(problem.startsWith(QStringLiteral("damaged")), qPrintable(problem));
    QVERIFY(LoadPhraseList(dir.path(), kPass, &problem));
    QCOMPARE(problem, QStringLiteral("not a regular file"));
    QVERIFY(!LoadWholePhraseList(damagedPath, kPass));
    QVERIFY(LoadPhraseList(fixture, "wrong pass", &problem));
    QCOMPARE(problem, QStringLiteral("wrong pass phrase, or not a phrase database"));
    QVERIFY(LoadPhraseList(fixture, kPass, &problem));
    QCOMPARE(problem, QString());
    QVERIFY(LoadWholePhraseList(fixture, kPass));

    // A size no phrase database has is refused before any memory is taken for it.
    const QString hugePath = dir.filePath(QStringLiteral("huge.dat"));
    QFile huge(hugePath);
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(100) << 30)); // sparse
    huge.close();
    const auto refused = LoadPhraseList(hugePath, kPass);
    QVERIFY(!refused);
    QVERIFY2(refused.error().contains(QStringLiteral("too large")), qPrintable(refused.error()));

    list = LoadPhraseList(dir.filePath(QStringLiteral("absent.dat")), kPass);
    QVERIFY(list);
    QCOMPARE(list->count(), 0);
    QVERIFY(LoadPhraseList(QString(), kPass));

    const QString plainPath = dir.filePath(QStringLiteral("plain.txt"));
    QVERIFY(writeFile(plainPath, "quick|fast\n"));
    auto plain = LoadPlainPhraseList(plainPath);
    QVERIFY(plain);
    QCOMPARE(plain->alternatives(0), QStringList({"quick", "fast"}));
    QVERIFY(!LoadPlainPhraseList(dir.filePath(QStringLiteral("absent.txt"))));
}

void TestPhrase::shippedDatabase()
{
    const QString path = QFINDTESTDATA("../../data/longphrs.dat");
    if (path.isEmpty())
        QSKIP("data/longphrs.dat not found");
    const auto list = LoadPhraseList(path, kPass);
    QVERIFY(list);
    QVERIFY(list->count() > 1000);
    for (int i = 0; i < list->count(); ++i) {
        QVERIFY(!list->key(i).isEmpty());
        QCOMPARE(list->key(i), list->key(i).toLower());
        QVERIFY(list->alternatives(i).size() >= 2);
    }
}

void TestPhrase::findDatabaseAndSettings()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("bin")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("share/wordloom")));
    const QString bin = dir.filePath(QStringLiteral("bin"));
    const QString installed = dir.filePath(QStringLiteral("share/wordloom/longphrs.dat"));
    const QString beside = dir.filePath(QStringLiteral("bin/longphrs.dat"));
    QCOMPARE(PhraseDatabaseCandidates(bin).mid(0, 2), QStringList({beside, installed}));
    QVERIFY(writeFile(installed, "x"));
    QCOMPARE(FindPhraseDatabase(bin), installed);
    QVERIFY(writeFile(beside, "x"));
    QCOMPARE(FindPhraseDatabase(bin), beside);

    const QString conf = dir.filePath(QStringLiteral("loomcraft.conf"));
    QCOMPARE(SpinnerSettings(conf).passPhrase(), QByteArray("tuvo47mzqe"));
    SpinnerSettings(conf).setPassPhrase("other phrase");
    QCOMPARE(SpinnerSettings(conf).passPhrase(), QByteArray("other phrase"));
}

QTEST_GUILESS_MAIN(TestPhrase)
#include "tst_phrase.moc"
