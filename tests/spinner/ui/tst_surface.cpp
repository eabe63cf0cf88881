#include "ColourDiff.h"
#include "LineStartTable.h"
#include "PlainTextArticleSurface.h"
#include "TokenHighlighter.h"
#include "tst_linestart_walk.h"
#include "tst_fake_clipboard.h"
#include "tst_painted_colours.h"

#include <QFontInfo>
#include <QInputMethodEvent>
#include <QTextLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <random>

namespace {

quint32 valueOf(const QColor& c)
{
    return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
}

// Runs from a colour string: one letter per position, '.' black, 'r' red, 'g' green.
ColourRuns runsOf(const QString& pattern)
{
    ColourRuns runs;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const quint32 colour = pattern[i] == u'r' ? 0x0000ff : pattern[i] == u'g' ? 0x00ff00 : 0;
        if (colour == 0)
            continue;
        if (!runs.empty() && runs.back().start + runs.back().length == i
            && runs.back().colour == colour)
            ++runs.back().length;
        else
            runs.push_back({i, 1, colour});
    }
    return runs;
}

QString patternOf(const ColourRuns& runs, qsizetype length)
{
    QString pattern(length, u'.');
    for (const ColourRun& run : runs)
        for (qsizetype i = run.start; i < run.start + run.length && i < length; ++i)
            pattern[i] = run.colour == 0x0000ff ? u'r'
                : run.colour == 0x00ff00 ? u'g'
                : run.colour == 0        ? u'.'
                                         : u'?';
    return pattern;
}

} // namespace

class TestSurface : public QObject {
    Q_OBJECT

    struct Fixture {
        QWidget parent;
        FakeClipboard clipboard;
        PlainTextArticleSurface surface{clipboard, &parent};
        Fixture()
        {
            parent.resize(400, 300);
            surface.widget()->resize(400, 300);
        }
        // The colour the view paints the character at an article position in.
        qint64 paintedAt(qsizetype position)
        {
            QPlainTextEdit* edit = surface.widget();
            UseLargeFont(edit);
            return PaintedColourAt(edit, PaintedView(edit), int(surface.toDocument(position)));
        }
        // What the view paints agrees with the surface's colours, character by character
        // (the selected text aside, which has the selection's colours), and the colours
        // are normalised.
        void verifyColoursArePainted()
        {
            const ColourRuns colours = surface.colourRuns();
            QCOMPARE(NormalisedColourRuns(colours), colours);
            QCOMPARE(PaintedMismatch(surface.widget(),
                                     [&](int at) { return ColourAt(colours, surface.toArticle(at)); }),
                     QString());
        }
    };

private slots:
    // What the view paints after lines were painted, edited and recoloured is what a view
    // that shows the same text in the same colours for the first time paints.
    void repaintedLinesLookAsFirstPainted()
    {
        Fixture f;
        QPlainTextEdit* edit = f.surface.widget();
        UseLargeFont(edit);
        f.surface.setText("alpha beta\ngamma delta");
        f.surface.setColourRuns(runsOf("rrrrr.gggg"));
        (void)PaintedView(edit);
        auto verifyAsFirstPainted = [&] {
            Fixture fresh;
            QPlainTextEdit* freshEdit = fresh.surface.widget();
            UseLargeFont(freshEdit);
            freshEdit->setFont(edit->font());
            freshEdit->document()->setDefaultFont(edit->font());
            fresh.surface.setText(f.surface.text());
            fresh.surface.setColourRuns(f.surface.colourRuns());
            QCOMPARE(PaintedView(edit), PaintedView(freshEdit));
        };
        // A letter for another: the line keeps its start and length.
        f.surface.setSelStart(1);
        f.surface.setSelLength(1);
        f.surface.replaceSelection(QStringLiteral("W"));
        verifyAsFirstPainted();
        // Colours of other extents on the same text.
        f.surface.setColourRuns(runsOf("rr.gggggg...rrr"));
        verifyAsFirstPainted();
        // Another size of the same font: the same pieces of other glyphs.
        QFont smaller = edit->font();
        smaller.setPixelSize(20);
        edit->setFont(smaller);
        edit->document()->setDefaultFont(smaller);
        verifyAsFirstPainted();
    }

    void lineStartTableMapsBothWays_data()
    {
        QTest::addColumn<QString>("document");
        QTest::newRow("nominal") << QString("ab\ncd\n\nefg");
        QTest::newRow("empty") << QString();
        QTest::newRow("breaks only") << QString("\n\n\n");
        QTest::newRow("paragraph separators") << QString("x") + QChar::ParagraphSeparator + "yz";
    }
    // Every document position maps to the article position of the same character and back;
    // the LF of a break maps to the separator.
    void lineStartTableMapsBothWays()
    {
        QFETCH(QString, document);
        LineStartTable table;
        table.reset(document);
        CheckLineStartWalk(table, document, LineStartTable::articleText(document));
    }

    // A table built from the article text equals the one built from its document, and
    // a text with any other kind of break is refused.
    void lineStartTableFromArticle_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("nominal") << QString("ab\r\ncd\r\n\r\nefg") << true;
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("breaks only") << QString("\r\n\r\n") << true;
        QTest::newRow("ends in a break") << QString("x\r\n") << true;
        QTest::newRow("lone LF") << QString("ab\ncd") << false;
        QTest::newRow("lone CR") << QString("ab\rcd") << false;
        QTest::newRow("CR at the end") << QString("ab\r") << false;
        QTest::newRow("LF CR") << QString("a\n\rb") << false;
        QTest::newRow("paragraph separator") << QString("x") + QChar::ParagraphSeparator + "y" << false;
    }
    void lineStartTableFromArticle()
    {
        QFETCH(QString, article);
        QFETCH(bool, accepted);
        LineStartTable fromArticle;
        fromArticle.reset("old\ntext");
        QCOMPARE(fromArticle.resetFromArticle(article), accepted);
        if (!accepted) {
            QCOMPARE(fromArticle.lineCount(), 2); // unchanged
            return;
        }
        const QString document = QString(article).replace("\r\n", "\n");
        LineStartTable fromDocument;
        fromDocument.reset(document);
        QCOMPARE(fromArticle.lineCount(), fromDocument.lineCount());
        for (qsizetype line = 0; line < fromDocument.lineCount(); ++line)
            QCOMPARE(fromArticle.documentLineStart(line), fromDocument.documentLineStart(line));
    }

    // Edits keep the table equal to one built afresh.
    void lineStartTableFollowsEdits_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("added");
        QTest::newRow("type letter") << "ab\ncd\nef" << 4 << 0 << "x";
        QTest::newRow("type break") << "ab\ncd\nef" << 1 << 0 << "\n";
        QTest::newRow("join lines") << "ab\ncd\nef" << 2 << 1 << "";
        QTest::newRow("replace across lines") << "ab\ncd\nef\ngh" << 1 << 6 << "1\n2\n3\n4";
        QTest::newRow("remove all") << "ab\ncd" << 0 << 5 << "";
        QTest::newRow("insert at end") << "ab" << 2 << 0 << "\n\nz";
    }
    void lineStartTableFollowsEdits()
    {
        QFETCH(QString, before);
        QFETCH(int, position);
        QFETCH(int, removed);
        QFETCH(QString, added);
        LineStartTable edited;
        edited.reset(before);
        edited.replace(position, removed, added);
        const QString after = QString(before).replace(position, removed, added);
        LineStartTable fresh;
        fresh.reset(after);
        QCOMPARE(edited.lineCount(), fresh.lineCount());
        for (qsizetype line = 0; line < fresh.lineCount(); ++line)
            QCOMPARE(edited.documentLineStart(line), fresh.documentLineStart(line));
    }

    void colourDifferencesAndSplice_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("target");
        QTest::newRow("same") << "..rrgg.." << "..rrgg..";
        QTest::newRow("recolour middle") << "..rrgg.." << "..rggg..";
        QTest::newRow("all black") << "rrrggg" << "......";
        QTest::newRow("from black") << "......" << ".r.g.r";
    }
    // Applying the differences to the current colours gives the target; nothing else
    // is touched.
    void colourDifferencesAndSplice()
    {
        QFETCH(QString, current);
        QFETCH(QString, target);
        const ColourRuns changes = ColourDifferences(runsOf(current), runsOf(target));
        QString applied = current;
        for (const ColourRun& run : changes) {
            for (qsizetype i = run.start; i < run.start + run.length; ++i) {
                QVERIFY(current[i] != target[i]);
                applied[i] = patternOf(ColourRuns{run}, i + 1)[i];
            }
        }
        QCOMPARE(applied, target);

        // A splice that replaces the middle keeps both ends.
        ColourRuns spliced = runsOf(current);
        SpliceColourRuns(spliced, 2, 2, {{2, 3, 0x00ff00}}, 3);
        QCOMPARE(patternOf(spliced, current.size() + 1),
                 current.left(2) + "ggg" + current.mid(4));
    }

    // Line breaks of any kind become CR LF, two positions each; selections and selected
    // text use those positions.
    void textAndSelectionUseCrLfPositions()
    {
        Fixture f;
        f.surface.setText("ab\ncd\r\nef\rgh");
        QCOMPARE(f.surface.text(), QString("ab\r\ncd\r\nef\r\ngh"));
        QCOMPARE(f.surface.textLength(), 14);
        f.surface.setSelStart(4);
        f.surface.setSelLength(6);
        QCOMPARE(f.surface.selStart(), 4);
        QCOMPARE(f.surface.selLength(), 6);
        QCOMPARE(f.surface.selectedText(), QString("cd\r\nef"));
        QCOMPARE(f.surface.widget()->textCursor().selectedText(),
                 QString("cd") + QChar::ParagraphSeparator + "ef");

        f.surface.replaceSelection("X\r\nY");
        QCOMPARE(f.surface.text(), QString("ab\r\nX\r\nY\r\ngh"));
        QCOMPARE(f.surface.selStart(), 8);
        QCOMPARE(f.surface.selLength(), 0);

        // Past the end clamps to it.
        f.surface.setSelStart(100);
        QCOMPARE(f.surface.selStart(), f.surface.textLength());
        f.surface.clear();
        QCOMPARE(f.surface.text(), QString());
    }

    // Typing keeps the article text, the positions and the colours current.
    void typingKeepsTextAndColoursCurrent()
    {
        Fixture f;
        f.surface.setText("one\ntwo\nthree");
        f.surface.setColourRuns({{5, 3, 0x0000ff}}); // "two" (positions 5..7) red
        f.verifyColoursArePainted();
        f.surface.widget()->setFocus();

        f.surface.setSelStart(6);
        QTest::keyClicks(f.surface.widget(), "XY");
        QCOMPARE(f.surface.text(), QString("one\r\ntXYwo\r\nthree"));
        QCOMPARE(ColourAt(f.surface.colourRuns(), 7), 0x0000ffu); // typed inside red stays red
        f.verifyColoursArePainted();

        QTest::keyClick(f.surface.widget(), Qt::Key_Return);
        QTest::keyClick(f.surface.widget(), Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(f.surface.text(), QString("one\r\ntXY\r\n\r\nwo\r\nthree"));
        QCOMPARE(f.surface.selStart(), 12);
        f.verifyColoursArePainted();

        QTest::keyClick(f.surface.widget(), Qt::Key_Backspace);
        QTest::keyClick(f.surface.widget(), Qt::Key_Backspace);
        QTest::keyClick(f.surface.widget(), Qt::Key_Backspace);
        QCOMPARE(f.surface.text(), QString("one\r\ntXwo\r\nthree"));
        f.verifyColoursArePainted();

        // New text replaces everything, black and plain, whatever the caret stood in.
        f.surface.setSelStart(7);
        f.surface.setText("fresh\r\ntext");
        QVERIFY(f.surface.colourRuns().empty());
        f.verifyColoursArePainted();
        QTest::keyClicks(f.surface.widget(), "z");
        QVERIFY(f.surface.colourRuns().empty());
    }

    // Random edits of every size, made straight on the document as other code may do,
    // keep the article text and the colours in step with it: what the edit did not reach
    // keeps its colours, what it put in takes the colour of a neighbour (a format the edit
    // carries is no colour of the article), and the view paints them.
    void randomEditsKeepBookkeepingExact()
    {
        Fixture f;
        f.surface.setText("start\nof the\n\ntext");
        std::mt19937 gen(42);
        const QString pieces[] = {"a", "xy", "\n", "q\nr", "\n\n", "long piece\nwith\nthree"};
        for (int step = 0; step < 300; ++step) {
            QTextCursor cursor(f.surface.widget()->document());
            const int length = f.surface.widget()->document()->characterCount() - 1;
            const int at = int(gen() % (length + 1));
            const int span = std::min<int>(int(gen() % 8), length - at);
            const qsizetype from = f.surface.toArticle(at);
            const qsizetype to = f.surface.toArticle(at + span);
            const qsizetype before = f.surface.textLength();
            const ColourRuns colours = f.surface.colourRuns();
            cursor.setPosition(at);
            cursor.setPosition(at + span, QTextCursor::KeepAnchor);
            bool edited = true;
            switch (gen() % 4) {
            case 0:
                cursor.removeSelectedText();
                break;
            case 1: {
                QTextCharFormat format;
                format.setForeground(QColor(0, 0, 255));
                cursor.insertText(pieces[gen() % std::size(pieces)], format);
                break;
            }
            case 2:
                cursor.insertText(pieces[gen() % std::size(pieces)]);
                break;
            default:
                edited = false;
                f.surface.setColourRuns({{from, qsizetype(gen() % 6), 0x00ff00}});
            }
            QCOMPARE(f.surface.text(),
                     LineStartTable::articleText(f.surface.widget()->document()->toPlainText()));
            if (edited) {
                const ColourRuns now = f.surface.colourRuns();
                const qsizetype added = f.surface.textLength() - before + (to - from);
                for (qsizetype p = 0; p < from; ++p)
                    QCOMPARE(ColourAt(now, p), ColourAt(colours, p));
                for (qsizetype p = to; p < before; ++p)
                    QCOMPARE(ColourAt(now, p + added - (to - from)), ColourAt(colours, p));
                const quint32 put = added > 0 ? ColourAt(now, from) : 0;
                for (qsizetype p = from; p < from + added; ++p)
                    QCOMPARE(ColourAt(now, p), put);
                QVERIFY(put == 0 || (from > 0 && put == ColourAt(colours, from - 1))
                        || put == ColourAt(colours, to));
            }
            if (step % 25 == 0)
                f.verifyColoursArePainted();
        }
        f.verifyColoursArePainted();
    }

    // A recolouring anywhere in a long article is painted when its lines are seen, and
    // text typed or pasted far from the view takes the colour around it.
    void coloursAnywhereArePaintedWhenSeen()
    {
        Fixture f;
        f.parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.parent));
        QString text;
        for (int line = 0; line < 400; ++line)
            text += QStringLiteral("line %1 of the article\r\n").arg(line, 3, 10, QChar(u'0'));
        f.surface.setText(text);
        const qsizetype lineLength = text.indexOf(u'\n') + 1;
        const qsizetype far = 350 * lineLength;
        // Many changes, most of them far below the view: every other character of the
        // lines from 100 on in blue, and a green stretch on line 350.
        ColourRuns runs{{2, 3, 0x0000ff}};
        for (qsizetype at = 100 * lineLength; at < far; at += 2)
            runs.push_back({at, 1, 0x0000ff});
        runs.push_back({far, 8, 0x00ff00});
        f.surface.setColourRuns(runs);
        QSignalSpy edits(&f.surface, &ArticleSurface::textEdited);
        QCOMPARE(ColourAt(f.surface.colourRuns(), far + 3), 0x00ff00u);
        QCOMPARE(f.paintedAt(2), 0x0000ff);

        // Typed in the middle of the far green stretch: green, as if it had been there.
        f.surface.setSelStart(far + 4);
        f.surface.replaceSelection(QStringLiteral("XY"));
        QCOMPARE(ColourAt(f.surface.colourRuns(), far + 5), 0x00ff00u);
        QCOMPARE(edits.size(), 1);
        QCOMPARE(edits[0][0].value<qsizetype>(), far + 4);
        QCOMPARE(edits[0][2].value<qsizetype>(), 2);

        // Scrolled into view, the far line shows its colours.
        f.surface.setVerticalScroll(349);
        QCoreApplication::processEvents();
        QCOMPARE(f.paintedAt(far + 2), 0x00ff00);
        QCOMPARE(f.paintedAt(far + 5), 0x00ff00);
        QCOMPARE(f.paintedAt(far + 12), 0);
        f.verifyColoursArePainted();
    }

    // The highlighter measures the differences on its way and hands them over; without
    // them the surface measures itself: the same colours either way.
    void recolouredStretchAcrossTheViewArrivesWhenSeen_data()
    {
        QTest::addColumn<bool>("measuredBefore");
        QTest::newRow("measured by the surface") << false;
        QTest::newRow("measured by the caller") << true;
    }

    void recolouredStretchAcrossTheViewArrivesWhenSeen()
    {
        QFETCH(bool, measuredBefore);
        Fixture f;
        auto recolour = [&](qsizetype from, qsizetype to, const ColourRuns& runs) {
            const ColourDifferenceSpan span
                = MeasureColourDifferences(f.surface.colourStore().runsIn(from, to), runs);
            f.surface.setColourRunsIn(from, to, runs, measuredBefore ? &span : nullptr);
        };
        f.parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.parent));
        QString text;
        for (int line = 0; line < 400; ++line)
            text += QStringLiteral("line %1 of the article\r\n").arg(line, 3, 10, QChar(u'0'));
        f.surface.setText(text);
        const qsizetype lineLength = text.indexOf(u'\n') + 1;
        f.surface.setColourRuns({{2, 3, 0x00ff00}, {390 * lineLength, 4, 0x00ff00}});
        f.surface.setVerticalScroll(200);
        QCoreApplication::processEvents();
        // Many changes before, in and after the view (as a "{" typed far above recolours
        // the rest of an article): every other character of lines 50 to 349 in blue.
        const qsizetype from = 50 * lineLength;
        const qsizetype to = 350 * lineLength;
        ColourRuns stretch;
        for (qsizetype at = from + 1; at < to; at += 2)
            stretch.push_back({at, 1, 0x0000ff});
        QSignalSpy recolours(&f.surface, &ArticleSurface::coloursChanged);
        recolour(from, to, stretch);
        QCOMPARE(recolours.size(), 1);
        QCOMPARE(recolours[0][0].value<qsizetype>(), from + 1);
        QCOMPARE(recolours[0][1].value<qsizetype>(), stretch.back().start + 1);
        ColourRuns expected{{2, 3, 0x00ff00}};
        expected.insert(expected.end(), stretch.begin(), stretch.end());
        expected.push_back({390 * lineLength, 4, 0x00ff00});
        QCOMPARE(f.surface.colourRuns(), expected);
        UseLargeFont(f.surface.widget());
        auto lineShows = [&](int line) {
            QPlainTextEdit* edit = f.surface.widget();
            const QImage view = PaintedView(edit);
            for (qsizetype at = line * lineLength; at < (line + 1) * lineLength - 2; ++at) {
                const qint64 painted = PaintedColourAt(edit, view, int(f.surface.toDocument(at)));
                if (painted >= 0 && painted != qint64(ColourAt(expected, at)))
                    return false;
            }
            return true;
        };
        QVERIFY(lineShows(205)); // in view at once
        for (int line : {60, 340, 0, 390}) {
            f.surface.setVerticalScroll(line);
            QCoreApplication::processEvents();
            QVERIFY2(lineShows(line), qPrintable(QString("line %1").arg(line)));
        }

        // Back to black from the end of the article: what was seen goes black when seen again.
        recolour(from, to, {});
        for (int line : {60, 200, 340}) {
            f.surface.setVerticalScroll(line);
            QCoreApplication::processEvents();
            QCOMPARE(f.paintedAt(line * lineLength + 1), 0);
        }
        // A few changes far apart go to the document at once, wherever they are.
        const ColourRuns few{{60 * lineLength + 1, 2, 0x00ff00}, {340 * lineLength + 1, 2, 0x00ff00}};
        recolour(from, to, few);
        QCOMPARE(f.surface.colourRuns(),
                 (ColourRuns{{2, 3, 0x00ff00}, few[0], few[1], {390 * lineLength, 4, 0x00ff00}}));
        f.surface.setVerticalScroll(340);
        QCoreApplication::processEvents();
        QCOMPARE(f.paintedAt(340 * lineLength + 2), 0x00ff00);
        // Seen all the way down, the view paints exactly the surface's colours.
        for (int line = 0; line < 400; line += 40) {
            f.surface.setVerticalScroll(line);
            QCoreApplication::processEvents();
            f.verifyColoursArePainted();
        }
    }

    // Colour changes are no text change: they leave the document as it was, unmodified
    // and with nothing to undo, and the view paints them.
    void colourChangesAreNotTextChanges()
    {
        Fixture f;
        f.surface.setText("ab {c|d}\nnext");
        QTextDocument* document = f.surface.widget()->document();
        QVERIFY(!document->isUndoRedoEnabled());
        document->setModified(false);
        QSignalSpy textChanges(&f.surface, &ArticleSurface::textChanged);
        QSignalSpy documentChanges(document, &QTextDocument::contentsChange);

        QSignalSpy recolours(&f.surface, &ArticleSurface::coloursChanged);
        f.surface.setColourRuns({{3, 5, 0x1d8b07}});
        f.verifyColoursArePainted();
        QCOMPARE(f.paintedAt(4), 0x1d8b07);
        QCOMPARE(textChanges.size(), 0);
        QVERIFY(!document->isModified());
        QCOMPARE(recolours.size(), 1);

        // Setting the same colours again changes nothing.
        f.surface.setColourRuns({{3, 5, 0x1d8b07}, {8, 0, 0x00ff00}});
        QCOMPARE(recolours.size(), 1);

        // Only the changed stretch is told of.
        f.surface.setColourRuns({{3, 5, 0x1d8b07}, {10, 2, 0x0000ff}});
        QCOMPARE(recolours.size(), 2);
        QCOMPARE(recolours.last().at(0).value<qsizetype>(), 10); // "ne" of "next"
        QCOMPARE(recolours.last().at(1).value<qsizetype>(), 12);
        f.verifyColoursArePainted();

        // The selection colour makes the selection plain and coloured.
        f.surface.setSelStart(0);
        f.surface.setSelLength(2);
        f.surface.setSelectionColour(0x00ff00);
        f.verifyColoursArePainted();
        QCOMPARE(patternOf(f.surface.colourRuns(), 2), QString("gg"));
        QCOMPARE(textChanges.size(), 0);
        QVERIFY(!document->isModified());
        QVERIFY(!document->isUndoAvailable());
        QCOMPARE(documentChanges.size(), 0);

        // With nothing selected, the colour is the one text typed there takes.
        f.surface.setSelStart(14); // after "next", which is black there
        f.surface.setSelectionColour(0x0000ff);
        f.surface.widget()->setFocus();
        QTest::keyClicks(f.surface.widget(), "zz");
        QCOMPARE(f.surface.text(), QString("ab {c|d}\r\nnextzz"));
        QCOMPARE(patternOf(f.surface.colourRuns(), 16).mid(12), QString("..rr"));
        // Chosen, then left and come back to: text typed takes the colour of the character
        // before it, not the green.
        f.surface.setSelStart(11);
        f.surface.setSelectionColour(0x00ff00);
        f.surface.setSelStart(13);
        f.surface.setSelStart(11);
        QTest::keyClicks(f.surface.widget(), "q");
        QCOMPARE(patternOf(f.surface.colourRuns(), 17).mid(10), QString("rrr..rr")); // "q" after red "n"
        f.verifyColoursArePainted();
    }

    // Text being composed in an input method lies in the line but not in the article: the
    // colours after it stay with their characters.
    void colouredTextAfterComposedText()
    {
        Fixture f;
        f.surface.setText("ab {cd|ef} gh");
        f.surface.setColourRuns({{3, 7, 0x00ff00}});
        f.surface.setSelStart(1);
        QInputMethodEvent composing(QStringLiteral("xyz"), {});
        QCoreApplication::sendEvent(f.surface.widget(), &composing);
        QCOMPARE(f.surface.text(), QString("ab {cd|ef} gh")); // nothing typed yet
        QCOMPARE(f.surface.widget()->textCursor().block().layout()->preeditAreaText(), QString("xyz"));
        QPlainTextEdit* edit = f.surface.widget();
        UseLargeFont(edit);
        const QImage view = PaintedView(edit);
        // The layout's characters: "a", "xyz" composed, then the article's from "b" on.
        const QTextLayout* layout = edit->document()->firstBlock().layout();
        auto paintedInLayout = [&](int at) {
            const QTextLine line = layout->lineForTextPosition(at);
            const int left = int(line.cursorToX(at)) + 1;
            const int right = int(line.cursorToX(at + 1)) - 1;
            const QPointF origin = edit->cursorRect(QTextCursor(edit->document())).topLeft();
            qint64 found = -1;
            int most = 0;
            for (int y = int(origin.y()); y < int(origin.y() + line.height()); ++y)
                for (int x = left; x < right; ++x) {
                    const QRgb pixel = view.pixel(x + int(origin.x()), y);
                    const int ink = 765 - qRed(pixel) - qGreen(pixel) - qBlue(pixel);
                    if (ink > most) {
                        most = ink;
                        found = qint64(qRed(pixel)) | qint64(qGreen(pixel)) << 8 | qint64(qBlue(pixel)) << 16;
                    }
                }
            return found;
        };
        QCOMPARE(paintedInLayout(2), 0);        // "y", composed
        QCOMPARE(paintedInLayout(4), 0);        // "b"
        QCOMPARE(paintedInLayout(7), 0x00ff00); // "c"
        QCOMPARE(paintedInLayout(15), 0);       // "g"
        QCOMPARE(f.surface.colourRuns(), (ColourRuns{{3, 7, 0x00ff00}}));
    }

    // Keys reach the surface's handlers first; a swallowed key types nothing. Tab stays
    // in the editor. Key up of a held key comes once.
    void keysReachHandlersAndTabStaysInEditor()
    {
        Fixture f;
        QLineEdit other(&f.parent);
        f.parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.parent));
        f.surface.widget()->setFocus();
        QList<int> downs, ups;
        connect(&f.surface, &ArticleSurface::keyDown,
                [&](int key, Qt::KeyboardModifiers, bool& swallow) {
                    downs << key;
                    swallow = key == Qt::Key_Tab || key == Qt::Key_Q;
                });
        connect(&f.surface, &ArticleSurface::keyUp,
                [&](int key, Qt::KeyboardModifiers) { ups << key; });
        QTest::keyClick(f.surface.widget(), Qt::Key_Tab);
        QTest::keyClicks(f.surface.widget(), "aqb");
        QCOMPARE(f.surface.text(), QString("ab"));
        QCOMPARE(downs, (QList<int>{Qt::Key_Tab, Qt::Key_A, Qt::Key_Q, Qt::Key_B}));
        QCOMPARE(ups, (QList<int>{Qt::Key_Tab, Qt::Key_A, Qt::Key_Q, Qt::Key_B}));
        QVERIFY(f.surface.widget()->hasFocus());

        QKeyEvent repeatedRelease(QEvent::KeyRelease, Qt::Key_C, Qt::NoModifier, "c", true);
        QCoreApplication::sendEvent(f.surface.widget(), &repeatedRelease);
        QCOMPARE(ups.size(), 4);
    }

    // Undo and redo keys are left to the window's actions.
    void undoKeysAreNotTheWidgets()
    {
        Fixture f;
        QKeyEvent undo(QEvent::ShortcutOverride, Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::sendEvent(f.surface.widget(), &undo);
        QVERIFY(!undo.isAccepted());
        QKeyEvent copy(QEvent::ShortcutOverride, Qt::Key_C, Qt::ControlModifier);
        f.surface.setText("x");
        f.surface.setSelLength(1);
        QCoreApplication::sendEvent(f.surface.widget(), &copy);
        QVERIFY(copy.isAccepted());
    }

    // The limit refuses typed and pasted input beyond it.
    void textLimitRefusesInput()
    {
        Fixture f;
        f.surface.setText("abc");
        f.surface.setTextLimit(5);
        f.surface.setSelStart(3);
        QTest::keyClicks(f.surface.widget(), "defg");
        QCOMPARE(f.surface.text(), QString("abcde"));
        f.clipboard.content = "xyz";
        f.surface.setSelStart(0);
        f.surface.setSelLength(2);
        f.surface.paste();
        QCOMPARE(f.surface.text(), QString("xycde"));
        QCOMPARE(f.surface.textLimit(), 5);
    }

    // Clipboard through the service: copy with plain line breaks, cut removes, paste
    // replaces the selection; an empty selection copies nothing.
    void clipboardGoesThroughService()
    {
        Fixture f;
        f.surface.setText("ab\ncd");
        f.surface.setSelStart(1);
        f.surface.setSelLength(4);
        f.surface.copy();
        QCOMPARE(f.clipboard.content, QString("b\nc"));
        f.surface.cut();
        QCOMPARE(f.surface.text(), QString("ad"));
        f.clipboard.content = "1\r\n2";
        f.surface.paste();
        QCOMPARE(f.surface.text(), QString("a1\r\n2d"));
        f.clipboard.content = "kept";
        f.surface.setSelLength(0);
        f.surface.copy();
        f.surface.cut();
        QCOMPARE(f.clipboard.content, QString("kept"));
        QCOMPARE(f.surface.text(), QString("a1\r\n2d"));
    }

    // The editor's settings: Arial 13 px (or its metric twin), selection shown without
    // focus, and a rectangle for the selection on screen.
    void settingsAndSelectionRect()
    {
        Fixture f;
        QPlainTextEdit* edit = f.surface.widget();
        QCOMPARE(QFontInfo(edit->font()).pixelSize(), 13);
        QVERIFY(QStringList({"Arial", "Liberation Sans"}).contains(QFontInfo(edit->font()).family()));
        QCOMPARE(edit->palette().color(QPalette::Inactive, QPalette::Highlight),
                 edit->palette().color(QPalette::Active, QPalette::Highlight));
        QVERIFY(!edit->tabChangesFocus());

        f.parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.parent));
        f.surface.setText("one two three");
        f.surface.setSelStart(4);
        f.surface.setSelLength(3);
        const QRect rect = f.surface.selectionRect();
        QTextCursor at(edit->document());
        at.setPosition(4);
        const QPoint start = edit->viewport()->mapToGlobal(edit->cursorRect(at).topLeft());
        QCOMPARE(rect.topLeft(), start);
        QVERIFY(rect.width() > 5);
        QVERIFY(rect.height() >= 10);
    }

    // Scrolling counts lines.
    void scrollCountsLines()
    {
        Fixture f;
        f.parent.show();
        QStringList lines;
        for (int i = 0; i < 200; ++i)
            lines << QString("line %1").arg(i);
        f.surface.setText(lines.join("\n"));
        QCOMPARE(f.surface.firstVisibleLine(), 0);
        f.surface.scrollLines(10);
        QCOMPARE(f.surface.firstVisibleLine(), 10);
        f.surface.setVerticalScroll(3);
        QCOMPARE(f.surface.verticalScroll(), 3);
    }
};

QTEST_MAIN(TestSurface)
#include "tst_surface.moc"
