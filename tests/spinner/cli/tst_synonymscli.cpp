// loomcraft-cli synonyms: the synonym window's list, one meaning a line, on the system's
// thesaurus and word lists.
#include "../common/CliProcess.h"

#include <QFileInfo>
#include <QTest>

#include <algorithm>

class TestSynonymsCli : public QObject {
    Q_OBJECT
private slots:
    void inflectedWordGetsItsBaseFormInItsForm_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("line"); // the start of one line of the output
        QTest::newRow("past") << "bought" << "(verb) buy: purchased";
        QTest::newRow("plural") << "houses" << "(noun) house: dwellings";
        QTest::newRow("comparative") << "bigger" << "(adj) big: larger";
    }
    void inflectedWordGetsItsBaseFormInItsForm()
    {
        QFETCH(QString, word);
        QFETCH(QString, line);
        if (!QFileInfo::exists(QStringLiteral("/usr/share/mythes/th_en_US_v2.dat"))
            || !QFileInfo::exists(QStringLiteral("/usr/share/wordnet/verb.exc")))
            QSKIP("the thesaurus or WordNet's exception lists are not installed");
        const CliRun run = RunTool(QStringLiteral("loomcraft-cli"), {QStringLiteral("synonyms"), word});
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = QString::fromUtf8(run.out).split(u'\n');
        QVERIFY2(std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(line); }),
                 run.out.constData());
    }
    void unknownWordFails()
    {
        const CliRun run = RunTool(QStringLiteral("loomcraft-cli"), {QStringLiteral("synonyms"), QStringLiteral("xqzzyv")});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.err, QByteArray("No synonyms for \"xqzzyv\".\n"));
    }
    void wordIsRequired()
    {
        QCOMPARE(RunTool(QStringLiteral("loomcraft-cli"), {QStringLiteral("synonyms")}).exitCode, 2);
        QCOMPARE(RunTool(QStringLiteral("loomcraft-cli"), {QStringLiteral("synonyms"), QStringLiteral("a"),
                                                            QStringLiteral("b")}).exitCode, 2);
    }
};

QTEST_GUILESS_MAIN(TestSynonymsCli)
#include "tst_synonymscli.moc"
