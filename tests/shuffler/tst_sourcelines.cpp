#include "SanitizeFileName.h"
#include "SourceLines.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestSourceLines : public QObject {
    Q_OBJECT

private slots:
    void count_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("nominal: every kind of line break")
            << QStringLiteral("a\r\n\r\n  b  \n\rc") << QStringList{"a", "  b  ", "c"};
        QTest::newRow("nominal: empty") << QString() << QStringList();
        QTest::newRow("robustness: blank lines, spaces, tabs and controls")
            << QStringLiteral("\r\n   \r\n\t\t\n\x01\x1f \r") << QStringList();
        QTest::newRow("nominal: one visible character among blanks")
            << QStringLiteral("  \t.\t  ") << QStringList{"  \t.\t  "};
        QTest::newRow("robustness: NUL ends the text")
            << QStringLiteral("one\r\ntw") + QChar(u'\0') + QStringLiteral("o\r\nthree")
            << QStringList{"one", "tw"};
        QTest::newRow("nominal: no break after the last line")
            << QStringLiteral("x\ny") << QStringList{"x", "y"};
        QTest::newRow("nominal: a non-breaking space is text")
            << QStringLiteral("\u00a0\r\n \r\n") << QStringList{QStringLiteral("\u00a0")};
    }

    void count()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, entries);
        QCOMPARE(SourceEntries(text), entries);
        QCOMPARE(CountNonBlankLines(text), entries.size());
    }

    void loadedFileHasCrLfBreaksAndNothingAdded_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("nominal: LF breaks") << QByteArray("a\nb\n\nc") << QStringLiteral("a\r\nb\r\n\r\nc");
        QTest::newRow("nominal: final break kept") << QByteArray("a\rb\r\n") << QStringLiteral("a\r\nb\r\n");
        QTest::newRow("robustness: NUL ends the file") << QByteArray("a\nb\0c\n", 6) << QStringLiteral("a\r\nb");
        QTest::newRow("robustness: Windows-1252 bytes")
            << QByteArray("caf\xe9\n\x93q\x94") << QStringLiteral("caf\u00e9\r\n\u201cq\u201d");
        QTest::newRow("nominal: UTF-8 with byte-order mark")
            << QByteArray("\xef\xbb\xbf\xc3\xbc\n") << QStringLiteral("\u00fc\r\n");
    }

    void loadedFileHasCrLfBreaksAndNothingAdded()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QTemporaryDir dir;
        QFile file(dir.filePath("tips.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const auto read = ReadSourceFile(file.fileName());
        QVERIFY(read.ok());
        QCOMPARE(*read, text);
    }

    void missingFileIsAnError()
    {
        QTemporaryDir dir;
        const auto read = ReadSourceFile(dir.filePath("absent.txt"));
        QVERIFY(!read.ok());
        QVERIFY(read.error().contains("absent.txt"));
    }

    void sanitize_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("nominal: question mark and colon") << "What? Why: now" << "What Why now";
        QTest::newRow("nominal: all nine removed") << "a\\b/c:d*e?f\"g<h>i|j" << "abcdefghij";
        QTest::newRow("nominal: blanks, dots and controls stay") << " a. b\t.. " << " a. b\t.. ";
        QTest::newRow("robustness: nothing left") << "?:*" << "";
    }

    void sanitize()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QCOMPARE(SanitizeFileName(text), name);
    }
};

QTEST_GUILESS_MAIN(TestSourceLines)
#include "tst_sourcelines.moc"
