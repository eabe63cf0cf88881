#include "Branding.h"
#include "ExtractTaggedValue.h"
#include "SplitText.h"
#include "TrimText.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

class TestTextHelpers : public QObject {
    Q_OBJECT

private slots:
    void splitText_data()
    {
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("nominal") << "|" << "a|b|c" << QStringList{"a", "b", "c"};
        QTest::newRow("empty pieces kept") << "|" << "a||b|" << QStringList{"a", "", "b", ""};
        QTest::newRow("leading delimiter") << "|" << "|a" << QStringList{"", "a"};
        QTest::newRow("empty text") << "|" << "" << QStringList{""};
        QTest::newRow("empty delimiter never found") << "" << "abc" << QStringList{"abc"};
        QTest::newRow("two characters") << "::" << "x::y::z" << QStringList{"x", "y", "z"};
        QTest::newRow("no overlap") << "::" << "x:::y" << QStringList{"x", ":y"};
        QTest::newRow("case-sensitive") << "A" << "banana" << QStringList{"banana"};
    }
    void splitText()
    {
        QFETCH(QString, delimiter);
        QFETCH(QString, text);
        QFETCH(QStringList, pieces);
        QStringList list{"left", "over"};
        SplitText(delimiter, text, list);
        QCOMPARE(list, pieces);
    }

    void extractTaggedValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("rest");
        QTest::newRow("nominal") << "x<T>v</T>y" << "v" << "</T>y";
        QTest::newRow("ascii case folded") << "<t>v</T>" << "v" << "</T>";
        QTest::newRow("accents must match exactly") << "<é>v</É>" << "" << "v</É>";
        QTest::newRow("no opening tag") << "abc" << "" << "abc";
        QTest::newRow("no closing tag") << "<T>value" << "" << "value";
        QTest::newRow("closing tag first") << "<T></T>x" << "" << "</T>x";
        QTest::newRow("blanks kept") << "<T> v </T>" << " v " << "</T>";
    }
    void extractTaggedValue()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        QFETCH(QString, rest);
        const bool accented = text.contains(u'é');
        const QString open = accented ? QStringLiteral("<é>") : QStringLiteral("<T>");
        const QString close = accented ? QStringLiteral("</é>") : QStringLiteral("</T>");
        QCOMPARE(ExtractTaggedValue(text, open, close, 0), value);
        QCOMPARE(text, rest);
    }

    // Successive keys are found only in the order they are read.
    void keysInReadingOrder()
    {
        QString working = QStringLiteral("<A>1</A><B>2</B>");
        QCOMPARE(ExtractTaggedValue(working, "<A>", "</A>"), QStringLiteral("1"));
        QCOMPARE(ExtractTaggedValue(working, "<B>", "</B>"), QStringLiteral("2"));

        working = QStringLiteral("<A>1</A><B>2</B>");
        QCOMPARE(ExtractTaggedValue(working, "<B>", "</B>"), QStringLiteral("2"));
        QCOMPARE(ExtractTaggedValue(working, "<A>", "</A>"), QString());

        working = QStringLiteral("<A>1</A><C>3</C>");
        QCOMPARE(ExtractTaggedValue(working, "<A>", "</A>"), QStringLiteral("1"));
        QCOMPARE(ExtractTaggedValue(working, "<B>", "</B>"), QString());
        QCOMPARE(ExtractTaggedValue(working, "<C>", "</C>"), QStringLiteral("3"));
    }

    void branding_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("caption");
        QTest::newRow("nominal") << QByteArray("<ApplicationName>Brand X</ApplicationName>") << "Brand X";
        QTest::newRow("tags case-blind") << QByteArray("<applicationname>Brand X</APPLICATIONNAME>") << "Brand X";
        QTest::newRow("blanks kept") << QByteArray("<ApplicationName> Brand </ApplicationName>") << " Brand ";
        QTest::newRow("two lines") << QByteArray("<ApplicationName>One\nTwo</ApplicationName>") << "One\r\nTwo";
        QTest::newRow("no closing tag") << QByteArray("<ApplicationName>Brand") << "";
        QTest::newRow("no tag") << QByteArray("caption") << "";
        QTest::newRow("NUL ends the text") << QByteArray("<ApplicationName>A\0B</ApplicationName>", 39) << "";
        QTest::newRow("Windows-1252") << QByteArray("<ApplicationName>Caf\xE9</ApplicationName>") << "Café";
    }
    void branding()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, caption);
        QTemporaryDir dir;
        QFile out(dir.filePath("settings.dat"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
        out.close();
        const auto read = ReadBrandingCaption(dir.path());
        QVERIFY(read.ok());
        QVERIFY(read->has_value());
        QCOMPARE(**read, caption);
    }

    void brandingAbsentOrUnreadable()
    {
        QTemporaryDir dir;
        const auto absent = ReadBrandingCaption(dir.path());
        QVERIFY(absent.ok());
        QVERIFY(!absent->has_value());

        QVERIFY(QDir(dir.path()).mkdir("settings.dat")); // exists, cannot be read as a file
        const auto unreadable = ReadBrandingCaption(dir.path());
        QVERIFY(!unreadable.ok());
        QVERIFY(unreadable.error().contains("settings.dat"));
    }

    void trim()
    {
        QCOMPARE(TrimText(QString("\x01\t a b \r\n")), QStringLiteral("a b"));
        QCOMPARE(TrimText(QString::fromUtf16(u"\u00A0a\u00A0")), QString::fromUtf16(u"\u00A0a\u00A0"));
        QVERIFY(IsBlankText(QString("\r\n \t")));
        QVERIFY(!IsBlankText(QStringLiteral(" x ")));
    }
};

QTEST_GUILESS_MAIN(TestTextHelpers)
#include "tst_texthelpers.moc"
