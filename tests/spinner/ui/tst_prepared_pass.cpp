// What is prepared in the background while the editor takes a new article in (the whole
// pass, the meter's count, the first snapshot's pieces) must be used only when it still fits
// the article: the same text, all black, the same palette. Used or dropped, the colours, the
// meter and the snapshot are those worked out without it.
#include "ArticleColouring.h"
#include "ArticleUndoEditor.h"
#include "PlainTextArticleSurface.h"
#include "PreparedArticle.h"
#include "TokenHighlighter.h"
#include "TokenPalette.h"
#include "UniqueContent.h"
#include "tst_fake_clipboard.h"
#include "tst_painted_colours.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// The token after the last brace stays open, so what the pass leaves there depends on the
// colours it finds.
const QString kArticle = QStringLiteral("ab {c|{d|e}} f\r\n{g|h} x {i|jk");
constexpr quint32 kRed = 0x0000ff;

// What stands between the prepared pass and the highlight that could take it.
enum class Between { Nothing, Helped, OtherText, OtherTextThenIt, Typing, Colouring, OtherPalette, NoPalette };

// The colours the document shows, as article runs (line breaks take the colour before).
} // namespace

class TestPreparedPass : public QObject {
    Q_OBJECT

    struct Fixture {
        QWidget parent;
        FakeClipboard clipboard;
        PlainTextArticleSurface surface{clipboard, &parent};
        ArticleColouring colouring{surface};
        ArticleUndoEditor undo{surface};
    };

    // The snapshot the editor saves now holds the article as it is.
    static void checkSnapshot(Fixture& f, SnapshotContent& into)
    {
        QVERIFY(f.undo.saveContent(into));
        QCOMPARE(into.read().text, f.surface.text());
        QCOMPARE(into.colours(), f.surface.colourRuns());
    }

private slots:
    void usedOnlyWhileItFits_data()
    {
        QTest::addColumn<int>("between");
        QTest::addColumn<bool>("taken");
        QTest::newRow("nothing") << int(Between::Nothing) << true;
        // The editor does the parts not yet begun itself, whichever they are.
        QTest::newRow("nothing, helped") << int(Between::Helped) << true;
        QTest::newRow("another text set") << int(Between::OtherText) << false;
        // The pass depends on the text alone, not on how it came.
        QTest::newRow("another text, then it again") << int(Between::OtherTextThenIt) << true;
        QTest::newRow("typed into") << int(Between::Typing) << false;
        QTest::newRow("coloured") << int(Between::Colouring) << false;
        QTest::newRow("another palette") << int(Between::OtherPalette) << false;
        QTest::newRow("no colours prepared") << int(Between::NoPalette) << false;
    }

    void usedOnlyWhileItFits()
    {
        QFETCH(int, between);
        QFETCH(bool, taken);
        const QStringList palette = MakeTokenPalette();
        Fixture f;
        {
            std::optional<QStringList> preparedPalette = palette;
            if (Between(between) == Between::OtherPalette)
                preparedPalette = QStringList{"112233", "445566"};
            if (Between(between) == Between::NoPalette)
                preparedPalette.reset();
            const auto prepared = std::make_shared<PreparedArticle>(kArticle, preparedPalette);
            f.colouring.prepareWholePass(prepared);
            f.undo.prepareSnapshot(prepared);
            if (Between(between) == Between::Helped) {
                f.surface.setText(kArticle);
                prepared->help();
            }
        }
        if (Between(between) == Between::OtherText || Between(between) == Between::OtherTextThenIt)
            f.surface.setText(kArticle.left(20));
        if (Between(between) == Between::OtherTextThenIt)
            f.surface.setText(QString(kArticle.constData(), kArticle.size())); // equal, not shared
        else if (Between(between) != Between::OtherText && Between(between) != Between::Helped)
            f.surface.setText(kArticle);
        if (Between(between) == Between::Typing) {
            f.surface.setSelStart(3);
            f.surface.replaceSelection(QStringLiteral("}"));
        }
        if (Between(between) == Between::Colouring) {
            f.surface.setSelStart(kArticle.size() - 2);
            f.surface.setSelLength(2);
            f.surface.setSelectionColour(kRed);
        }
        const QString text = f.surface.text();
        const ColourRuns before = f.surface.colourRuns();
        const ColourRuns expected = HighlightTokenColours(text, palette, before);
        if (Between(between) == Between::Colouring)
            QVERIFY(expected != HighlightTokenColours(text, palette)); // the red must matter

        f.colouring.highlight(palette);
        QCOMPARE(f.colouring.tookPreparedPass(), taken);
        QCOMPARE(f.surface.colourRuns(), expected);
        QCOMPARE(PaintedMismatch(f.surface.widget(), [&](int at) { return ColourAt(expected, f.surface.toArticle(at)); }),
                 QString());
        QCOMPARE(f.colouring.percent(), UniqueContentPercent(text));
        SnapshotContent first;
        checkSnapshot(f, first);

        // Taken or not, the pass, the meter and the snapshots follow the next edits as the
        // plain ones do.
        f.surface.setSelStart(2);
        f.surface.replaceSelection(QStringLiteral("{y|"));
        f.surface.setSelStart(f.surface.textLength());
        f.surface.replaceSelection(QStringLiteral("}\r\nz"));
        f.colouring.highlight(palette);
        QVERIFY(!f.colouring.tookPreparedPass());
        const QString edited = f.surface.text();
        QCOMPARE(edited, text.left(2) + "{y|" + text.mid(2) + "}\r\nz");
        const ColourRuns shown = f.surface.colourRuns();
        QCOMPARE(shown, HighlightTokenColours(edited, palette, shown));
        QCOMPARE(shown, [&] {
            // The plain pass from the same start, on a fresh surface.
            Fixture plain;
            plain.surface.setText(text);
            plain.surface.setColourRuns(before);
            plain.colouring.highlight(palette);
            plain.surface.setSelStart(2);
            plain.surface.replaceSelection(QStringLiteral("{y|"));
            plain.surface.setSelStart(plain.surface.textLength());
            plain.surface.replaceSelection(QStringLiteral("}\r\nz"));
            plain.colouring.highlight(palette);
            return plain.surface.colourRuns();
        }());
        QCOMPARE(f.colouring.percent(), UniqueContentPercent(edited));
        SnapshotContent next = first;
        checkSnapshot(f, next);
        QCOMPARE(first.read().text, text);
    }
};

QTEST_MAIN(TestPreparedPass)
#include "tst_prepared_pass.moc"
