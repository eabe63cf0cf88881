#include "SeededRandom.h"
#include "SuperArticle.h"

#include <algorithm>

#include <QSet>
#include <QTest>

namespace {

// The alternatives of each paragraph token of a content text.
QList<QStringList> tokensOf(const QString& content)
{
    QList<QStringList> tokens;
    QStringList lines = content.split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < lines.size(); i += 2) {
        const QString& line = lines.at(i);
        if (line.isEmpty())
            continue;
        tokens.append(line.mid(1, line.size() - 2).split(u'|'));
    }
    return tokens;
}

ShufflerSettings grouped(qint32 tipsPerParagraph, qint32 paragraphs, bool groupTitles = false)
{
    ShufflerSettings s;
    s.ASTPPIni = tipsPerParagraph;
    s.ASPPAIni = paragraphs;
    s.ASGroupTitles = groupTitles;
    return s;
}

} // namespace

class TestSuperArticle : public QObject {
    Q_OBJECT

private slots:
    void joinParagraphs()
    {
        QCOMPARE(JoinParagraphs({}), QString());
        QCOMPARE(JoinParagraphs({"x"}), QStringLiteral("x\r\n"));
        QCOMPARE(JoinParagraphs({"a", "b", "c"}), QStringLiteral("a\r\n\r\nb\r\n\r\nc\r\n"));
    }

    void everyTipAtMostOnce_data()
    {
        QTest::addColumn<QString>("tips");
        QTest::addColumn<int>("perParagraph");
        QTest::addColumn<int>("paragraphs");
        QTest::newRow("nominal: six tips, two by three") << "A\r\nB\r\nC\r\nD\r\nE\r\nF" << 2 << 3;
        QTest::newRow("nominal: seven tips, one left out") << "A\r\nB\r\n\r\nC\r\nD\r\nE\r\nF\r\nG" << 3 << 2;
        QTest::newRow("nominal: one tip per paragraph") << "Alpha\r\nBeta" << 1 << 2;
        QTest::newRow("nominal: blanks around tips kept") << " x \r\n\ty" << 2 << 1;
    }

    void everyTipAtMostOnce()
    {
        QFETCH(QString, tips);
        QFETCH(int, perParagraph);
        QFETCH(int, paragraphs);
        const QStringList source = tips.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        for (std::uint64_t seed = 0; seed < 10; ++seed) {
            SeededRandom seeded(seed);
            seeded.random->Reseed();
            const SuperArticleOutcome outcome =
                BuildSuperArticle(tips, QString(), grouped(perParagraph, paragraphs), *seeded.random);
            QVERIFY(!outcome.check && !outcome.shortage);
            QCOMPARE(outcome.article.titleText, QString());
            const QString& content = outcome.article.contentText;
            QVERIFY(content.endsWith(QStringLiteral("}\r\n")));
            QCOMPARE(content.count(QStringLiteral("\r\n\r\n")), paragraphs - 1);
            const QList<QStringList> tokens = tokensOf(content);
            QCOMPARE(tokens.size(), paragraphs);
            QSet<QString> used;
            for (const QStringList& token : tokens) {
                QCOMPARE(token.size(), perParagraph);
                for (const QString& tip : token) {
                    QVERIFY(source.contains(tip));
                    QVERIFY(!used.contains(tip));
                    used.insert(tip);
                }
            }
        }
    }

    void tipsWithBracesAndBarsGoInUnchanged()
    {
        const QStringList tips{"{a|b}", " x|y ", "}{"};
        SeededRandom seeded(5);
        const SuperArticleOutcome outcome =
            BuildSuperArticle(tips.join("\r\n"), QStringLiteral("{T}\r\nU|V"), grouped(3, 1, true),
                              *seeded.random);
        QCOMPARE(outcome.article.titleText, QStringLiteral("{{T}|U|V}"));
        QStringList order = tips;
        std::sort(order.begin(), order.end());
        bool found = false;
        do
            found |= outcome.article.contentText == u'{' + order.join(u'|') + QStringLiteral("}\r\n");
        while (std::next_permutation(order.begin(), order.end()));
        QVERIFY(found);
    }

    void exactDrawsWithoutReseed()
    {
        SeededRandom seeded(11);
        seeded.random->setState(0);
        const SuperArticleOutcome outcome = BuildSuperArticle(
            "A\r\nB\r\nC\r\nD", "X\r\n\r\nY", grouped(2, 2, true), *seeded.random);
        QCOMPARE(seeded.seeds->reseeds, 0);
        // From state 0 the draws below 4, 3, 2, 1 are 0, 0, 1, 0: A, B, D, C.
        RandomSource reference(std::make_unique<SplitMix64SeedSource>(0));
        QStringList pool{"A", "B", "C", "D"};
        QStringList drawn;
        for (int i = 0; i < 4; ++i)
            drawn.append(pool.takeAt(reference.RandomBelow(std::uint32_t(pool.size()))));
        QCOMPARE(outcome.article.titleText, QStringLiteral("{X|Y}"));
        QCOMPARE(outcome.article.contentText,
                 QStringLiteral("{%1|%2}\r\n\r\n{%3|%4}\r\n").arg(drawn[0], drawn[1], drawn[2], drawn[3]));
    }

    void equalTipsAreTwoTips()
    {
        SeededRandom seeded(1);
        const SuperArticleOutcome outcome =
            BuildSuperArticle("same\r\nsame", QString(), grouped(2, 1), *seeded.random);
        QCOMPARE(outcome.article.contentText, QStringLiteral("{same|same}\r\n"));
    }

    void checksAndShortage_data()
    {
        QTest::addColumn<QString>("tips");
        QTest::addColumn<QString>("titles");
        QTest::addColumn<bool>("groupTitles");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("isShortage");
        QTest::newRow("no tips") << " \r\n" << "T" << true
            << "Please enter tips to generate your articles." << false;
        QTest::newRow("grouped titles without titles") << "A\r\nB\r\nC\r\nD\r\nE\r\nF" << "\t\r\n" << true
            << "Please provide at least one title in your list if you want to use these settings." << false;
        QTest::newRow("five tips for three by two") << "A\r\nB\r\nC\r\nD\r\nE" << "" << false
            << "You need at least 6 tips to generate your \"Super Article\" with these settings." << true;
    }

    void checksAndShortage()
    {
        QFETCH(QString, tips);
        QFETCH(QString, titles);
        QFETCH(bool, groupTitles);
        QFETCH(QString, message);
        QFETCH(bool, isShortage);
        SeededRandom seeded(1);
        const SuperArticleOutcome outcome =
            BuildSuperArticle(tips, titles, grouped(3, 2, groupTitles), *seeded.random);
        QCOMPARE(outcome.shortage.has_value(), isShortage);
        QCOMPARE(outcome.check.has_value(), !isShortage);
        QCOMPARE(isShortage ? *outcome.shortage : outcome.check->message, message);
        QCOMPARE(outcome.article.contentText, QString());
    }

    void ungroupedTitlesMayBeEmpty()
    {
        SeededRandom seeded(1);
        const SuperArticleOutcome outcome =
            BuildSuperArticle("A", QString(), grouped(1, 1, false), *seeded.random);
        QVERIFY(!outcome.check && !outcome.shortage);
        QCOMPARE(outcome.article.contentText, QStringLiteral("{A}\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestSuperArticle)
#include "tst_superarticle.moc"
