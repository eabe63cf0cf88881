#include "../common/FileSizeLimit.h"
#include "ArticleFile.h"
#include "DrawPool.h"
#include "RandomShuffler.h"
#include "SeededRandom.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(ShufflerSettings)
Q_DECLARE_METATYPE(ShufflerControl)

namespace {

const QString kTips = QStringLiteral("Alpha\r\nBeta\r\n\r\n  Gamma\r\n \t\r\nDelta\r\nEpsilon");

QString readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QString::fromUtf8(file.readAll());
}

// The paragraphs of an article file without title lines.
QStringList paragraphsOf(const QString& text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines.removeLast(); // after the last CR LF
    QStringList paragraphs;
    for (qsizetype i = 0; i < lines.size(); i += 2)
        paragraphs.append(lines.at(i));
    return paragraphs;
}

// A run in a fresh folder with recorded status texts and a scriptable event hook.
struct Run {
    QTemporaryDir dir;
    ShufflerSettings settings;
    RunFlags flags;
    SeededRandom seeded{7};
    QStringList statuses;
    std::function<void()> onEvents = [] {};

    Run()
    {
        settings.BrowseRSOutputFolder = dir.path();
        settings.RSRandomTitle = false;
        settings.RSPrefix = QStringLiteral("a");
    }

    RandomShufflerOutcome go(const QString& tips = kTips, const QString& titles = {})
    {
        RandomShuffler shuffler(settings, flags, *seeded.random,
                                {[this](const QString& s) { statuses.append(s); },
                                 [this] { onEvents(); }});
        return shuffler.GenerateRandomArticles(tips, titles);
    }

    QString article(int n, const QString& name = QStringLiteral("a")) const
    {
        return readFile(dir.filePath(QStringLiteral("(%1) %2.txt").arg(n).arg(name)));
    }

    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    // The name part of article n's file.
    QString nameOf(int n) const
    {
        const QString prefix = QStringLiteral("(%1) ").arg(n);
        for (const QString& file : files())
            if (file.startsWith(prefix))
                return file.mid(prefix.size()).chopped(4);
        return {};
    }
};

} // namespace

class TestRandomShuffler : public QObject {
    Q_OBJECT

private slots:
    void checks_data()
    {
        QTest::addColumn<QString>("tips");
        QTest::addColumn<QString>("titles");
        QTest::addColumn<ShufflerSettings>("settings");
        QTest::addColumn<QString>("message");
        QTest::addColumn<ShufflerControl>("focus");

        ShufflerSettings ok;
        ok.RSRandomTitle = false;
        ShufflerSettings s = ok;
        s.RSPPAIni = 4;
        s.RSPPAEnd = 2;
        QTest::newRow("no tips wins over a bad range") << " \r\n\t" << "" << s
            << "Please enter tips to generate your articles." << ShufflerControl::SourceTips;
        QTest::newRow("paragraphs 4 to 2") << "tip" << "" << s
            << "Please provide a valid Range of Paragraphs." << ShufflerControl::ParagraphsFrom;
        s = ok;
        s.RSFixedTitle = true;
        s.FixedTitle = QStringLiteral(" \r\n\t ");
        QTest::newRow("fixed title of blanks") << "tip" << "" << s
            << "Please provide a valid fixed title if you want to use these settings."
            << ShufflerControl::FixedTitle;
        s = ok;
        s.RSRandomTitle = true;
        QTest::newRow("random titles from blank lines") << "tip" << "  \r\n\r\n" << s
            << "Please provide at least one title in your list if you want to use these settings."
            << ShufflerControl::SourceTitles;
        s = ok;
        s.RSFixedTitle = true;
        s.FixedTitle = QStringLiteral("Fixed");
        s.RSPrefixFileName = false;
        s.RSUseTitles = true;
        QTest::newRow("naming by titles without random titles") << "tip" << "" << s
            << "Please select the option \"Choose random titles from my Source Titles\" if you want "
               "to use these settings."
            << ShufflerControl::SourceTitles;
        s = ok;
        s.RSPrefix = QStringLiteral("../elsewhere");
        QTest::newRow("suffix with a path separator") << "tip" << "" << s
            << "Please provide a valid File Name Sufix." << ShufflerControl::FileNameSuffix;
        s = ok;
        s.BrowseRSOutputFolder = QStringLiteral("/nonexistent/folder");
        QTest::newRow("missing output folder") << "tip" << "" << s
            << "Please provide a valid Output Folder to save your articles."
            << ShufflerControl::OutputFolder;
    }

    void checks()
    {
        QFETCH(QString, tips);
        QFETCH(QString, titles);
        QFETCH(ShufflerSettings, settings);
        QFETCH(QString, message);
        QFETCH(ShufflerControl, focus);
        Run run;
        const QString folder = settings.BrowseRSOutputFolder;
        run.settings = settings;
        if (folder.isEmpty())
            run.settings.BrowseRSOutputFolder = run.dir.path();
        const RandomShufflerOutcome outcome = run.go(tips, titles);
        QCOMPARE(int(outcome.kind), int(RandomShufflerOutcome::Kind::CheckFailed));
        QCOMPARE(outcome.check->message, message);
        QCOMPARE(outcome.check->focus, focus);
        QVERIFY(run.statuses.isEmpty());
        QVERIFY(run.files().isEmpty());
        QVERIFY(!run.flags.Busy);
    }

    void equalRangeAndBlankFolderEdgesPass()
    {
        Run run;
        run.settings.RSPPAIni = run.settings.RSPPAEnd = 1;
        run.settings.RSArticlesToCreate = 3;
        run.settings.BrowseRSOutputFolder = QStringLiteral("  ") + run.dir.path() + QStringLiteral(" \t");
        QCOMPARE(int(run.go().kind), int(RandomShufflerOutcome::Kind::Completed));
        QCOMPARE(run.files().size(), 3);
        for (int n = 1; n <= 3; ++n)
            QCOMPARE(paragraphsOf(run.article(n)).size(), 1);
        QCOMPARE(run.statuses,
                 (QStringList{"Generating Article 1 of 3...", "Generating Article 2 of 3...",
                              "Generating Article 3 of 3...", "Process completed successfully!"}));
        QVERIFY(!run.flags.Busy && !run.flags.StopRequested);
    }

    // Five tips over two articles of three: the first holds three different tips, the
    // second the two left and one from the refilled pool. Tips keep their blanks.
    void everyTipOnceBeforeAnyTwice()
    {
        const QSet<QString> all{"Alpha", "Beta", "  Gamma", "Delta", "Epsilon"};
        for (std::uint64_t seed = 0; seed < 20; ++seed) {
            Run run;
            run.seeded = SeededRandom(seed);
            run.settings.RSArticlesToCreate = 2;
            run.settings.RSPPAIni = run.settings.RSPPAEnd = 3;
            QCOMPARE(int(run.go().kind), int(RandomShufflerOutcome::Kind::Completed));
            const QStringList first = paragraphsOf(run.article(1));
            const QStringList second = paragraphsOf(run.article(2));
            QCOMPARE(first.size(), 3);
            QCOMPARE(second.size(), 3);
            const QSet<QString> firstSet(first.begin(), first.end());
            QCOMPARE(firstSet.size(), 3);
            QVERIFY(all.contains(firstSet));
            const QSet<QString> rest = all - firstSet;
            QCOMPARE(QSet<QString>(second.begin(), second.begin() + 2), rest);
            QVERIFY(all.contains(second.at(2)));
        }
    }

    void articleFileLayout()
    {
        ShufflerSettings s;
        s.RSPrefixFileName = false;
        s.BrowseRSOutputFolder = QStringLiteral(" /out ");
        QCOMPARE(ArticleFilePath(s, 3, QStringLiteral("Ten ways")), QStringLiteral("/out/(3) Ten ways.txt"));
        QCOMPARE(ArticleFileText(s, QStringLiteral("Ten ways"), {u"Alpha", u"Beta"}),
                 QStringLiteral("Ten ways\r\n\r\nAlpha\r\n\r\nBeta\r\n"));
        s.RSInsertTitles = false;
        QCOMPARE(ArticleFileText(s, QStringLiteral("Ten ways"), {u"Alpha"}), QStringLiteral("Alpha\r\n"));
        s.RSInsertTitles = true;
        QCOMPARE(ArticleFileText(s, QString(), {}), QString());
        QCOMPARE(ArticleFileText(s, QStringLiteral("T"), {}), QStringLiteral("T\r\n\r\n"));
        s.BrowseRSOutputFolder = QStringLiteral("/out/");
        s.RSPrefixFileName = true;
        s.RSPrefix = QString();
        QCOMPARE(ArticleFilePath(s, 12, QStringLiteral("ignored")), QStringLiteral("/out//(12) .txt"));
    }

    // Two titles over three articles: the first two get both titles, the third either.
    void randomTitlesNameTheFiles()
    {
        for (std::uint64_t seed = 0; seed < 10; ++seed) {
            Run run;
            run.seeded = SeededRandom(seed);
            run.settings.RSArticlesToCreate = 3;
            run.settings.RSRandomTitle = true;
            run.settings.RSPrefixFileName = false;
            run.settings.RSUseTitles = true;
            QCOMPARE(int(run.go(kTips, QStringLiteral("What? Why: now\r\n\r\nTen ways")).kind),
                     int(RandomShufflerOutcome::Kind::Completed));
            QCOMPARE(run.files().size(), 3);
            const QString first = run.nameOf(1), second = run.nameOf(2), third = run.nameOf(3);
            const QSet<QString> both{"What Why now", "Ten ways"};
            QCOMPARE((QSet<QString>{first, second}), both);
            QVERIFY(both.contains(third));
            const QString title = first == "Ten ways" ? first : QStringLiteral("What? Why: now");
            QVERIFY(run.article(1, first).startsWith(title + "\r\n\r\n"));
        }
    }

    void emptySuffixNamesByNumberOnly()
    {
        Run run;
        run.settings.RSArticlesToCreate = 2;
        run.settings.RSPrefix = QString();
        run.go();
        QCOMPARE(run.files(), (QStringList{"(1) .txt", "(2) .txt"}));
    }

    void fixedTitleAndRunningTwiceReplaces()
    {
        Run run;
        run.settings.RSArticlesToCreate = 2;
        run.settings.RSFixedTitle = true;
        run.settings.FixedTitle = QStringLiteral("Fixed");
        run.go();
        run.settings.RSInsertTitles = false;
        run.go();
        QCOMPARE(run.files().size(), 2);
        QVERIFY(!run.article(1).contains("Fixed"));
    }

    // Stop is seen when events are let through: the article being started gets its title
    // and no paragraphs, and no later article follows.
    void stopDuringRun()
    {
        Run run;
        run.settings.RSArticlesToCreate = 5;
        run.settings.RSFixedTitle = true;
        run.settings.FixedTitle = QStringLiteral("Tips");
        run.onEvents = [&run] {
            if (run.statuses.last() == QStringLiteral("Generating Article 2 of 5..."))
                run.flags.StopRequested = true;
        };
        const RandomShufflerOutcome outcome = run.go();
        QCOMPARE(int(outcome.kind), int(RandomShufflerOutcome::Kind::Aborted));
        QCOMPARE(run.files(), (QStringList{"(1) a.txt", "(2) a.txt"}));
        QCOMPARE(run.article(2), QStringLiteral("Tips\r\n\r\n"));
        QCOMPARE(run.statuses.last(), QStringLiteral("Process aborted by user"));
        QVERIFY(!run.flags.Busy && !run.flags.StopRequested);

        run.onEvents = [] {};
        QCOMPARE(int(run.go().kind), int(RandomShufflerOutcome::Kind::Completed));
        QCOMPARE(run.files().size(), 5);
    }

    void folderRemovedDuringRun()
    {
        Run run;
        run.settings.RSArticlesToCreate = 5;
        const QString folder = run.dir.filePath("out");
        QVERIFY(QDir().mkpath(folder));
        run.settings.BrowseRSOutputFolder = folder;
        run.onEvents = [&] {
            if (run.statuses.last() == QStringLiteral("Generating Article 3 of 5..."))
                QVERIFY(QDir(folder).removeRecursively());
        };
        const RandomShufflerOutcome outcome = run.go();
        QCOMPARE(int(outcome.kind), int(RandomShufflerOutcome::Kind::WriteFailed));
        QCOMPARE(outcome.articlesWritten, 2);
        QVERIFY(outcome.error.contains(QStringLiteral("(3) a.txt")));
        QCOMPARE(run.statuses.last(), QStringLiteral("Generating Article 3 of 5..."));
        QVERIFY(!run.flags.Busy && !run.flags.StopRequested);
    }

    // A disk that fills up in the middle of a run: the run stops with the system's reason,
    // the articles written before stay whole and the one cut short is not left behind.
    void fullDiskDuringRun()
    {
        Run run;
        run.settings.RSArticlesToCreate = 5;
        run.settings.RSPPAIni = 1;
        run.settings.RSPPAEnd = 1;
        const QString shortTip = QStringLiteral("short");
        const QString longTip(40000, u'w');
        // Every tip is drawn once before any twice, so the long one comes within three articles.
        const RandomShufflerOutcome outcome = [&] {
            FileSizeLimit disk(16 * 1024);
            return run.go(shortTip + QStringLiteral("\r\n") + shortTip + QStringLiteral("\r\n") + longTip);
        }();
        QCOMPARE(int(outcome.kind), int(RandomShufflerOutcome::Kind::WriteFailed));
        QVERIFY2(outcome.error.contains(QStringLiteral("large")), qPrintable(outcome.error));
        QCOMPARE(run.files().size(), outcome.articlesWritten);
        for (const QString& name : run.files())
            QCOMPARE(readFile(run.dir.filePath(name)), shortTip + QStringLiteral("\r\n"));
    }

    // An article that cannot be written whole leaves the file of that name from an earlier
    // run as it was; the run stops there as before.
    void fullDiskKeepsTheEarlierFiles()
    {
        Run run;
        run.settings.RSArticlesToCreate = 3;
        for (int n = 1; n <= 3; ++n) {
            QFile earlier(run.dir.filePath(QStringLiteral("(%1) a.txt").arg(n)));
            QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("earlier\r\n") == 9);
        }
        const RandomShufflerOutcome outcome = [&] {
            FileSizeLimit disk(16);
            return run.go(QString(100, u'w'));
        }();
        QCOMPARE(int(outcome.kind), int(RandomShufflerOutcome::Kind::WriteFailed));
        QCOMPARE(outcome.articlesWritten, 0);
        for (int n = 1; n <= 3; ++n)
            QCOMPARE(run.article(n), QStringLiteral("earlier\r\n"));
        QCOMPARE(QDir(run.dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
    }

    void busyRunDoesNothing()
    {
        Run run;
        run.flags.Busy = true;
        QCOMPARE(int(run.go().kind), int(RandomShufflerOutcome::Kind::AlreadyBusy));
        QVERIFY(run.statuses.isEmpty() && run.files().isEmpty());
        QVERIFY(run.flags.Busy);
    }

    // Tips, titles and the count are taken at the start; the rest is read for every article.
    void settingsReadAfreshDuringRun()
    {
        Run run;
        run.settings.RSArticlesToCreate = 3;
        QString tips = kTips;
        run.onEvents = [&] {
            if (run.statuses.last().startsWith(QStringLiteral("Generating Article 2"))) {
                run.settings.RSPrefix = QStringLiteral("b");
                run.settings.RSArticlesToCreate = 9;
                run.settings.RSPPAIni = run.settings.RSPPAEnd = 2;
            }
        };
        run.go(tips);
        QCOMPARE(run.files(), (QStringList{"(1) a.txt", "(2) b.txt", "(3) b.txt"}));
        QCOMPARE(run.statuses.at(2), QStringLiteral("Generating Article 3 of 9..."));
        QCOMPARE(paragraphsOf(run.article(3, "b")).size(), 2);
    }

    void reseedsOncePerArticle()
    {
        Run run;
        run.settings.RSArticlesToCreate = 4;
        run.go();
        QCOMPARE(run.seeded.seeds->reseeds, 4);
    }

    void paragraphCountCoversTheRange()
    {
        Run run;
        run.settings.RSArticlesToCreate = 60;
        run.settings.RSPPAIni = 2;
        run.settings.RSPPAEnd = 4;
        run.go();
        QSet<qsizetype> counts;
        for (int n = 1; n <= 60; ++n)
            counts.insert(paragraphsOf(run.article(n)).size());
        QCOMPARE(counts, (QSet<qsizetype>{2, 3, 4}));
    }

    // The pool gives the same entries as removing them from a list would.
    void drawPoolMatchesListRemoval()
    {
        QStringList entries;
        for (int i = 0; i < 37; ++i)
            entries.append(QString::number(i));
        DrawPool pool(entries);
        QStringList reference = entries;
        RandomSource random(std::make_unique<SplitMix64SeedSource>(3));
        random.Reseed();
        RandomSource mirror(std::make_unique<SplitMix64SeedSource>(3));
        mirror.Reseed();
        for (int draw = 0; draw < 37 * 3; ++draw) {
            if (pool.isEmpty()) {
                pool.refill();
                reference = entries;
            }
            QCOMPARE(pool.size(), reference.size());
            const QString got = pool.draw(random);
            QCOMPARE(got, reference.takeAt(mirror.RandomBelow(std::uint32_t(reference.size()))));
        }
    }
};

QTEST_GUILESS_MAIN(TestRandomShuffler)
#include "tst_randomshuffler.moc"
