// The man pages of the command-line tools, as the build makes them from --help and --version.
#include <QFile>
#include <QTest>

class TestManPages : public QObject {
    Q_OBJECT
private slots:
    void pageOfEachTool_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("command"); // one command the page must list
        QTest::newRow("loomcraft-cli") << "loomcraft-cli" << "spin";
        QTest::newRow("weavecraft-cli") << "weavecraft-cli" << "super";
        QTest::newRow("loomcraft-cli synonyms") << "loomcraft-cli" << "synonyms WORD";
    }
    void pageOfEachTool()
    {
        QFETCH(QString, tool);
        QFETCH(QString, command);
#ifndef WORDLOOM_MAN_DIR
        QSKIP("help2man was not there when the build was configured");
#else
        QFile page(QStringLiteral(WORDLOOM_MAN_DIR "/") + tool + QStringLiteral(".1"));
        QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
        const QString text = QString::fromUtf8(page.readAll());
        QVERIFY2(text.contains(QStringLiteral(".TH ") + tool.toUpper()), qPrintable(text.left(200)));
        // The version line came from --version, the synopsis and commands from --help.
        QVERIFY2(text.contains(tool + QStringLiteral(" ") + QStringLiteral(WORDLOOM_VERSION_FOR_TEST)),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("COMMAND")), qPrintable(text));
        QVERIFY2(text.contains(command), qPrintable(text));
#endif
    }
};

QTEST_GUILESS_MAIN(TestManPages)
#include "tst_manpages.moc"
