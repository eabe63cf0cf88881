#pragma once

#include "ColourDiff.h"
#include "ColourRun.h"
#include "ColourStore.h"
#include "GapView.h"

#include <QObject>
#include <QRect>
#include <QString>

class QPlainTextEdit;

// The article editor as the spinner's logic sees it. Positions are 0-based and a line break
// takes two positions (CR LF), whatever the widget keeps underneath.
class ArticleSurface : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~ArticleSurface() override = default;

    // The whole text, line breaks as CR LF: a copy, as long as the text.
    virtual QString text() const = 0;
    // The same text read in place, valid until the next edit: what is read on every key.
    virtual GapView textView() const = 0;
    virtual qsizetype textLength() const = 0;
    // Replaces everything; the new text is black and plain.
    virtual void setText(const QString& text) = 0;
    virtual void clear() = 0;

    // Input beyond this many characters is refused.
    virtual void setTextLimit(qsizetype limit) = 0;
    virtual qsizetype textLimit() const = 0;

    virtual qsizetype selStart() const = 0;
    virtual qsizetype selLength() const = 0;
    // Collapses the selection at position.
    virtual void setSelStart(qsizetype position) = 0;
    // Keeps the start, puts the end at start + length and brings the caret into view.
    virtual void setSelLength(qsizetype length) = 0;
    virtual QString selectedText() const = 0;
    virtual void replaceSelection(const QString& text) = 0;

    // The colour of every character. Copying the store is cheap (its blocks are shared).
    virtual const ColourStore& colourStore() const = 0;
    // The same as runs sorted by start, black outside them; a whole copy.
    ColourRuns colourRuns() const { return colourStore().runs(); }
    // Gives the text exactly these colours, touching only the stretches whose colour
    // changes. Not a text change: no undo step, the modified state stays.
    virtual void setColourRuns(const ColourRuns& runs) = 0;
    // Gives the stretch [from, to) exactly the colours of runs (inside it, normalised),
    // the rest keeping theirs; like setColourRuns otherwise. measured, when given, is
    // MeasureColourDifferences of the stretch's colours now and runs, which a caller that
    // has read those colours worked out already: the stretch is not read again then.
    virtual void setColourRunsIn(qsizetype from, qsizetype to, const ColourRuns& runs,
                                 const ColourDifferenceSpan* measured = nullptr) = 0;
    // Gives the text, all black now, the colours of store, which reach over [from, to);
    // like setColourRuns(store.runs()) otherwise.
    virtual void setColoursOnBlack(ColourStore store, qsizetype from, qsizetype to) = 0;
    // Gives the text the colours of store (of a text of the same length), which differ from
    // those now only inside [from, to): the store is taken as it is, its blocks shared,
    // and only that stretch is shown anew. Tells of it by coloursAdopted, not coloursChanged.
    virtual void adoptColours(const ColourStore& store, qsizetype from, qsizetype to) = 0;
    // Turns the colours of [from, to), whole blocks of the colour store, steps depths on
    // (ColourStore::shiftDepths, depthColours[d - 1] the colour of depth d); like
    // setColourRunsIn otherwise. False, changing nothing, when the store cannot.
    virtual bool shiftColourDepths(qsizetype from, qsizetype to, qint32 steps,
                                   const std::vector<quint32>& depthColours) = 0;
    // Colours the selection and makes it plain (no bold, italic, underline, strike-out);
    // on an empty selection, for the text typed next.
    virtual void setSelectionColour(quint32 colour) = 0;

    // Nested; no repainting while held.
    virtual void beginUpdate() = 0;
    virtual void endUpdate() = 0;

    virtual int firstVisibleLine() const = 0;
    // Positive scrolls down.
    virtual void scrollLines(int lines) = 0;
    virtual int verticalScroll() const = 0;
    virtual void setVerticalScroll(int value) = 0;

    // In global screen coordinates: left and top at the first selected character, right at
    // the selection's end, bottom at the bottom of the line holding the selection start.
    virtual QRect selectionRect() const = 0;

    virtual void copy() = 0;
    virtual void cut() = 0;
    virtual void paste() = 0;
    virtual void setFocus() = 0;

    virtual QPlainTextEdit* widget() = 0;

signals:
    // The text changed (typing, paste, setText...); colour changes do not count.
    void textChanged();
    // Just before textChanged: the characters [position, position + removed) were
    // replaced by added new ones (article positions).
    void textEdited(qsizetype position, qsizetype removed, qsizetype added);
    // The colours of [from, to) were changed (setColourRuns, setSelectionColour...).
    void coloursChanged(qsizetype from, qsizetype to);
    // The colours became those of a store taken whole (adoptColours), which differ from
    // before, the colours then, only inside [from, to).
    void coloursAdopted(const ColourStore& before, qsizetype from, qsizetype to);
    // Before the editor handles a key; a handler that sets swallow keeps it from the editor.
    void keyDown(int key, Qt::KeyboardModifiers modifiers, bool& swallow);
    void keyUp(int key, Qt::KeyboardModifiers modifiers);
    // After the editor handled the click: a left click has already placed the caret.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // A context menu was asked for (right click, menu key); the editor shows none itself.
    void contextMenuRequested(const QPoint& viewportPos, const QPoint& globalPos);
};
