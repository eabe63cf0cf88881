#include "FuzzTargets.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>

// Every input a fuzzer once crashed on stays here and must now pass.
class TestFuzzRegressions : public QObject {
    Q_OBJECT

private slots:
    void replay_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("path");
        QDirIterator it(QStringLiteral(FUZZ_REGRESSIONS_DIR), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString target = QFileInfo(path).dir().dirName();
            QTest::newRow(qPrintable(target + '/' + QFileInfo(path).fileName())) << target << path;
        }
        // Always at least the empty input for each target.
        for (const char* target : {"resolver", "textfile", "settings", "phraselist", "decrypt", "spintools"})
            QTest::newRow(qPrintable(QString("%1/empty").arg(target))) << QString(target) << QString();
    }
    void replay()
    {
        QFETCH(QString, target);
        QFETCH(QString, path);
        QByteArray bytes;
        if (!path.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            bytes = file.readAll();
        }
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
        const auto size = std::size_t(bytes.size());
        if (target == "resolver")
            QCOMPARE(Fuzz_resolver(data, size), 0);
        else if (target == "textfile")
            QCOMPARE(Fuzz_textfile(data, size), 0);
        else if (target == "settings")
            QCOMPARE(Fuzz_settings(data, size), 0);
        else if (target == "phraselist")
            QCOMPARE(Fuzz_phraselist(data, size), 0);
        else if (target == "decrypt")
            QCOMPARE(Fuzz_decrypt(data, size), 0);
        else if (target == "spintools")
            QCOMPARE(Fuzz_spintools(data, size), 0);
        else
            QFAIL(qPrintable("no fuzz target named " + target));
    }
};

QTEST_GUILESS_MAIN(TestFuzzRegressions)
#include "tst_fuzzregressions.moc"
