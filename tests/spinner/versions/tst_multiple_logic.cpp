#include "../common/CountingSeedSource.h"
#include "../common/FileSizeLimit.h"

#include "DistinctVersions.h"
#include "EarlierMultipleSpinFiles.h"
#include "GenerateVersions.h"
#include "MultipleSpin.h"
#include "OutputPath.h"
#include "SpinResolver.h"
#include "TextFile.h"
#include "VersionCountLine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The status texts and the number of times events were let through during one run.
struct RecordedRun {
    QStringList statuses;
    int eventRounds = 0;
    MultipleSpinEvents events()
    {
        return {[this](const QString& text) { statuses.append(text); }, [this] { ++eventRounds; }};
    }
};

} // namespace

class TestMultipleLogic : public QObject {
    Q_OBJECT

private slots:
    void versionsEqualWithoutRegardToCase()
    {
        DistinctVersions kept(QLocale(QLocale::English));
        QVERIFY(kept.insert("Word one"));
        QVERIFY(!kept.insert("word ONE"));
        QVERIFY(kept.insert("Ärger"));
        QVERIFY(!kept.insert("ärger"));
        QVERIFY(kept.insert("word two"));
        QVERIFY(kept.insert(""));
        QVERIFY(!kept.insert(""));
        QCOMPARE(kept.versions(), QStringList({"Word one", "Ärger", "word two", ""}));
        QVERIFY(kept.contains("WORD TWO"));
        kept.clear();
        QVERIFY(kept.isEmpty());
        QVERIFY(kept.insert("word one"));
    }

    void caseFollowsTheLocale()
    {
        // In Turkish the capital of "i" is the dotted "İ", and "I" is the capital of "ı".
        if (QLocale(QLocale::Turkish).toLower("I") != QString(QChar(0x0131)))
            QSKIP("this Qt maps case without the locale's rules");
        DistinctVersions turkish(QLocale(QLocale::Turkish));
        QVERIFY(turkish.insert("BIR"));
        QVERIFY(turkish.insert("bir"));
        QVERIFY(!turkish.insert("bır"));
        DistinctVersions english(QLocale(QLocale::English));
        QVERIFY(english.insert("BIR"));
        QVERIFY(!english.insert("bir"));
    }

    void outputPaths_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nominal") << "/out/dir" << "art" << "/out/dir/art7.txt";
        QTest::newRow("trailing separator") << "/out/dir/" << "art" << "/out/dir/art7.txt";
        QTest::newRow("pairs collapse once") << "/out//dir//" << "art" << "/out/dir//art7.txt";
        QTest::newRow("blanks in the name kept") << "/out" << " art " << "/out/ art 7.txt";
        QTest::newRow("root folder") << "/" << "art" << "/art7.txt";
    }

    void outputPaths()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(MultipleSpinOutputPath(QDir::fromNativeSeparators(folder), name, 7),
                 QDir::toNativeSeparators(expected));
    }

    void fieldChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("message");
        const QString tmp = QDir::tempPath();
        const QString badName = kInvalidArticleNameMessage;
        const QString badFolder = kInvalidOutputFolderMessage;
        QTest::newRow("nominal") << "art" << tmp << "";
        QTest::newRow("padded name and folder") << "  art\t" << " \t" + tmp + "  " << "";
        QTest::newRow("empty name") << "" << tmp << badName;
        QTest::newRow("blank name") << " \t\r\n" << tmp << badName;
        QTest::newRow("name checked first") << " " << "" << badName;
        QTest::newRow("name with a path separator") << "../art" << tmp << badName;
        QTest::newRow("empty folder") << "art" << "" << badFolder;
        QTest::newRow("blank folder") << "art" << "   " << badFolder;
        QTest::newRow("missing folder") << "art" << tmp + "/no-such-folder-here" << badFolder;
        QTest::newRow("folder is a file") << "art" << QCoreApplication::applicationFilePath() << badFolder;
    }

    void fieldChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, folder);
        QFETCH(QString, message);
        const Status checked = CheckMultipleSpinFields(name, folder);
        QCOMPARE(checked.ok(), message.isEmpty());
        QCOMPARE(checked.error(), message);
    }

    void versionSlots_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("zeroSeeds");
        QTest::addColumn<int>("kept");
        QTest::addColumn<int>("draws"); // -1: not fixed
        QTest::newRow("four versions asked for ten") << "{a|b} {c|d}" << 10 << false << 4 << -1;
        QTest::newRow("fewer slots than versions") << "{a|b} {c|d}" << 3 << false << 3 << 3;
        QTest::newRow("no tokens") << "plain text\r\n" << 10 << false << 1 << 1;
        QTest::newRow("case variants are one version") << "{Word|word}" << 5 << false << 1 << 1 + 4 * 31;
        QTest::newRow("blank article") << " \r\n\t" << 10 << false << 0 << 0;
        // Every draw gives the first alternative: the second version is never found, and
        // each slot after the first gives up after 31 draws.
        QTest::newRow("slot gives up after 31 draws") << "{a|b}" << 3 << true << 1 << 1 + 2 * 31;
    }

    void versionSlots()
    {
        QFETCH(QString, article);
        QFETCH(int, count);
        QFETCH(bool, zeroSeeds);
        QFETCH(int, kept);
        QFETCH(int, draws);
        CountingRandom random(99, zeroSeeds);
        DistinctVersions versions;
        int rounds = 0;
        GenerateVersions(article, count, *random.random, versions, [&rounds] { ++rounds; });
        QCOMPARE(versions.size(), kept);
        if (draws >= 0)
            QCOMPARE(rounds, draws);
        QSet<QString> lowered;
        for (const QString& v : versions.versions())
            lowered.insert(v.toLower());
        QCOMPARE(lowered.size(), versions.size());
    }

    void allVersionsFoundEndsTheSurplusSlots()
    {
        // 8 versions asked for 100000: once all 8 are kept no slot can add one, so the run
        // ends instead of drawing 31 times for each of the remaining slots.
        CountingRandom random(7);
        DistinctVersions versions;
        int rounds = 0;
        GenerateVersions("{a|b}{c|d}{e|f}", 100000, *random.random, versions, [&rounds] { ++rounds; });
        QCOMPARE(versions.size(), 8);
        QVERIFY(rounds < 1000);
    }

    void drawingOrderIsKept()
    {
        CountingRandom a(5), b(5);
        DistinctVersions versions;
        GenerateVersions("{a|b|c|d|e|f}", 6, *a.random, versions);
        QStringList expected;
        while (expected.size() < 6) {
            const QString v = ResolveSpinText("{a|b|c|d|e|f}", *b.random);
            if (!expected.contains(v))
                expected.append(v);
        }
        QCOMPARE(versions.versions(), expected);
    }

    void runWritesNumberedArticleFiles()
    {
        QTemporaryDir dir;
        QVERIFY(QFile(dir.filePath("art1.txt")).open(QIODevice::WriteOnly)); // overwritten
        CountingRandom random(3);
        DistinctVersions generated;
        generated.insert("left over from the last run");
        RecordedRun run;
        const auto written = GenerateArticles("{One|Two}\nline {a|b}", "art", dir.path() + "/", 10,
                                              *random.random, generated, run.events());
        QVERIFY2(written.ok(), qPrintable(written.error()));
        QCOMPARE(*written, 4);
        QCOMPARE(generated.size(), 4);
        QCOMPARE(run.statuses, QStringList({"Generating new articles...", "Generating article#1",
                                            "Generating article#2", "Generating article#3",
                                            "Generating article#4",
                                            "Generated 4 of 10 articles: the article has only 4 versions."}));
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(FileBytes(dir.filePath(QString("art%1.txt").arg(i))),
                     generated.versions().at(i - 1).toUtf8().replace("\n", "\r\n") + "\r\n");
        QVERIFY(!QFile::exists(dir.filePath("art5.txt")));
    }

    // A run asked to stop ends before its next slot: it keeps exactly the files written,
    // says how many, and reported its progress after every file.
    void stopKeepsTheFilesWritten()
    {
        QTemporaryDir dir;
        CountingRandom random(3);
        DistinctVersions generated;
        RecordedRun run;
        QList<qsizetype> progress;
        MultipleSpinEvents events = run.events();
        events.progress = [&](qsizetype written, qsizetype asked) {
            QCOMPARE(asked, 50);
            progress.append(written);
        };
        events.stopRequested = [&] { return progress.size() > 3; }; // once the third file is written
        const auto written = GenerateArticles("{a|b|c|d|e|f|g|h} {i|j|k|l|m|n|o|p}", "art", dir.path(),
                                              50, *random.random, generated, events);
        QVERIFY(written.ok());
        QCOMPARE(*written, 3);
        QCOMPARE(progress, QList<qsizetype>({0, 1, 2, 3}));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
                 QStringList({"art1.txt", "art2.txt", "art3.txt"}));
        QCOMPARE(run.statuses.last(), "Stopped: 3 of 50 articles written.");
    }

    // When many slots in a row kept nothing, more versions have become unlikely: the run
    // ends there instead of trying every slot, and the status says why fewer were written.
    void givesUpWhenMoreVersionsAreUnlikely_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<int>("maxSimilarity");
        QTest::addColumn<QString>("status");
        // Every version shares 5 of its 6 shingles with every other.
        QTest::newRow("all versions too alike")
            << "one two three four five six seven eight {nine|ten|eleven|twelve}" << 50
            << "Generated 1 of 99,999 articles: no other version is at most 50% alike to those kept.";
        // Every draw gives the first alternative, so the second is never found.
        QTest::newRow("no new version drawn") << "{a|b}" << 100
                                              << "Generated 1 of 99,999 articles: no new version turned "
                                                 "up in 3,100 draws in a row.";
    }
    void givesUpWhenMoreVersionsAreUnlikely()
    {
        QFETCH(QString, article);
        QFETCH(int, maxSimilarity);
        QFETCH(QString, status);
        QTemporaryDir dir;
        CountingRandom random(5, maxSimilarity == 100);
        DistinctVersions generated;
        RecordedRun run;
        const auto written = GenerateArticles(article, "v", dir.path(), 99999, *random.random, generated,
                                              run.events(), maxSimilarity);
        QVERIFY(written.ok());
        QCOMPARE(*written, 1);
        // Events run once per draw and once per status text.
        QCOMPARE(run.eventRounds - run.statuses.size(), 1 + kFailedSlotsBeforeGivingUp * kAttemptsPerSlot);
        QCOMPARE(run.statuses.last(), status);
    }

    // The files of an earlier run that a new one would replace, and those it would leave.
    void earlierRunFiles()
    {
        QTemporaryDir dir;
        for (const char* name : {"art1.txt", "art2.txt", "art10.txt", "art11.txt", "art250.txt",
                                 "art01.txt", "art.txt", "art3.md", "art4x.txt", "other5.txt", "Art6.txt"})
            QVERIFY(QFile(dir.filePath(name)).open(QIODevice::WriteOnly));
        QVERIFY(QDir(dir.path()).mkdir("art7.txt"));
        const EarlierRunFiles found = FindEarlierMultipleSpinFiles(dir.path(), "art", 10);
        QCOMPARE(found.replaced, 3);
        QCOMPARE(found.beyond, 2);
        QVERIFY(!FindEarlierMultipleSpinFiles(dir.path(), "new", 10).any());
        const QString question = EarlierMultipleSpinFilesQuestion(found, "art", 10);
        QVERIFY2(question.startsWith("This folder already holds 3 files named as this run names its "
                                     "articles, art1.txt to art10.txt. They will be replaced.\r\n"
                                     "2 more of an earlier, longer run will stay beside the new ones"),
                 qPrintable(question));
    }

    void versionFilesAreArticleFiles_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("nominal") << "one\r\ntwo" << QByteArray("one\r\ntwo\r\n");
        QTest::newRow("lone breaks") << "one\rtwo\nthree\r\n" << QByteArray("one\r\ntwo\r\nthree\r\n");
        QTest::newRow("empty") << "" << QByteArray();
        QTest::newRow("nul ends the text") << QString("kept\r\n") + QChar(0) + "lost" << QByteArray("kept\r\n");
        QTest::newRow("not ascii") << "Grüße" << QByteArray("Gr\xc3\xbc\xc3\x9f" "e\r\n");
    }

    void versionFilesAreArticleFiles()
    {
        QFETCH(QString, version);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        QVERIFY(WriteVersionFile(dir.filePath("v.txt"), version).ok());
        QCOMPARE(FileBytes(dir.filePath("v.txt")), bytes);
    }

    void unwritableFileStopsTheRun()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("art3.txt")); // a folder where the third file should go
        CountingRandom random(11);
        DistinctVersions generated;
        RecordedRun run;
        const auto written = GenerateArticles("{a|b|c|d|e}", "art", dir.path(), 5, *random.random,
                                              generated, run.events());
        QVERIFY(!written.ok());
        QVERIFY2(written.error().contains("art3.txt"), qPrintable(written.error()));
        QVERIFY(QFile::exists(dir.filePath("art1.txt")));
        QVERIFY(QFile::exists(dir.filePath("art2.txt")));
        QVERIFY(!QFile::exists(dir.filePath("art4.txt")));
        QCOMPARE(run.statuses.last(), "Generating article#2");
    }

    // A version that cannot be written whole (the disk filled up) does not cost the file of
    // that name from an earlier run, and leaves nothing else behind.
    void failedWriteKeepsTheEarlierFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("art6.txt");
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("earlier run\r\n") == 13);
        earlier.close();
        Status written = Status::success();
        {
            FileSizeLimit disk(64);
            written = WriteVersionFile(path, QString(200, u'x'));
        }
        QVERIFY(!written.ok());
        QVERIFY2(written.error().contains("art6.txt") && written.error().contains("large"),
                 qPrintable(written.error()));
        QCOMPARE(FileBytes(path), QByteArray("earlier run\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"art6.txt"});
    }

    void versionCountLine_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("line");
        const QString ten = "{0|1|2|3|4|5|6|7|8|9}";
        QTest::newRow("twenty pairs") << QString("{a|b} ").repeated(20)
                                      << "This article can produce up to 1,048,576 versions.";
        QTest::newRow("no tokens") << "plain" << "This article can produce 1 version.";
        QTest::newRow("three digits") << "{a|b|c|d|e}{a|b|c|d|e}{a|b|c|d|e}"
                                      << "This article can produce up to 125 versions.";
        QTest::newRow("fifteen digits, grouped") << QString("{a|b|c|d|e}").repeated(21)
                                                 << "This article can produce up to 476,837,158,203,125 versions.";
        QTest::newRow("sixteen digits, power of ten") << QString("{a|b}").repeated(50)
                                                      << "This article can produce up to 1.13 \u00d7 10^15 versions.";
        QTest::newRow("beyond 64 bits") << QString("{a|b}").repeated(70)
                                        << "This article can produce up to 1.18 \u00d7 10^21 versions.";
        QTest::newRow("rounding carries into the exponent")
            << "{" + QString("a|").repeated(9995) + "a}" + ten.repeated(12)
            << "This article can produce up to 1.00 \u00d7 10^16 versions.";
        QTest::newRow("a fourth digit of five rounds up") << "{" + QString("a|").repeated(1234) + "a}" + ten.repeated(13)
                                                          << "This article can produce up to 1.24 \u00d7 10^16 versions.";
        QTest::newRow("a fourth digit of four rounds down") << "{" + QString("a|").repeated(1233) + "a}" + ten.repeated(13)
                                                            << "This article can produce up to 1.23 \u00d7 10^16 versions.";
        QTest::newRow("5 MB of pairs") << QString("{a|b}").repeated(1000000)
                                       << "This article can produce up to 9.90 \u00d7 10^301029 versions.";
    }

    void versionCountLine()
    {
        QFETCH(QString, article);
        QFETCH(QString, line);
        QCOMPARE(VersionCountLine(article), line);
    }
};

QTEST_GUILESS_MAIN(TestMultipleLogic)
#include "tst_multiple_logic.moc"
