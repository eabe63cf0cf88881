#include "CompactText.h"

#include <QTest>

// The kept copy of the saved article answers "is this the same text?" exactly, in whichever
// form it keeps the text.
class TestCompactText : public QObject {
    Q_OBJECT

private slots:
    void comparesExactly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("ASCII with CR LF") << QString("ab {c|d}\r\nnext\r\n");
        QTest::newRow("Latin-1") << QString::fromUtf8("caf\xC3\xA9 \xC3\xBF");
        QTest::newRow("beyond Latin-1") << QString::fromUtf8("\xE2\x80\x9Cq\xE2\x80\x9D \xE2\x82\xAC");
        QTest::newRow("surrogate pair") << QStringLiteral("x\U0001F600y");
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + QStringLiteral("a");
        // Long enough to be taken sixteen characters at a time, with the odd one early or late.
        const QString line = QString::fromUtf8("the quick brown fox jumps over the lazy d\xC3\xB6g\r\n");
        QTest::newRow("long Latin-1") << line.repeated(3);
        QTest::newRow("long, wide character early") << QString::fromUtf8("\xE2\x82\xAC") + line.repeated(2);
        QTest::newRow("long, wide character last") << line.repeated(2) + QString::fromUtf8("\xE2\x82\xAC");
        QTest::newRow("long, only the high byte set") << line + QChar(0x0141) + line;
    }
    void comparesExactly()
    {
        QFETCH(QString, text);
        CompactText kept;
        kept = text;
        QCOMPARE(kept.size(), text.size());
        QCOMPARE(kept.isEmpty(), text.isEmpty());
        QCOMPARE(kept.toString(), text);
        QVERIFY(kept.equals(text));
        QVERIFY(kept == text);
        QVERIFY(!kept.equals(text + QChar(u'a')));
        if (!text.isEmpty()) {
            QVERIFY(!kept.equals(text.left(text.size() - 1)));
            // Every last character changed, to one inside and one outside Latin-1.
            for (const QChar other : {QChar(u'z'), QChar(0x20AC), QChar(0xFFFD)}) {
                QString changed = text;
                changed.back() = changed.back() == other ? QChar(u'y') : other;
                QVERIFY(!kept.equals(changed));
            }
        }
    }

    // A lone surrogate cannot be carried by UTF-8, which would read it back as U+FFFD.
    void loneSurrogateIsNotItsReplacement()
    {
        CompactText kept;
        kept = QString(QChar(0xDC00)) + QStringLiteral("\u20AC");
        QVERIFY(!kept.equals(QStringLiteral("\uFFFD\u20AC")));
    }

    // The kept text has its own memory: the editor's next edit must not copy the article.
    void neverSharesTheGivenText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("Latin-1") << QString("plain");
        QTest::newRow("UTF-8") << QString::fromUtf8("\xE2\x82\xAC");
        QTest::newRow("UTF-16") << QString(QChar(0xD800));
    }
    void neverSharesTheGivenText()
    {
        QFETCH(QString, text);
        CompactText kept;
        kept = text;
        QVERIFY(!kept.toString().isSharedWith(text));
    }

    void clearEmpties()
    {
        CompactText kept;
        kept = QStringLiteral("\u20AC text");
        kept.clear();
        QVERIFY(kept.isEmpty());
        QVERIFY(kept.equals(QString()));
        QVERIFY(!kept.equals(QStringLiteral("\u20AC text")));
    }
};

QTEST_GUILESS_MAIN(TestCompactText)
#include "tst_compact_text.moc"
