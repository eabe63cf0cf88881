#pragma once

#include "ArticleSurface.h"
#include "GapText.h"
#include "LineStartTable.h"

#include <functional>
#include <optional>

class ArticleEdit;
class ClipboardService;
class QTextCursor;
class QWidget;

// The article surface on a QPlainTextEdit. The document keeps one separator per line
// break, and cuts very long paragraphs with soft separators that are not in the article;
// the surface keeps the article's CR LF text, a line-start table to map positions and the
// colour of every character, each brought up to date on every edit.
// Each job has a file of its own: the text and positions (PlainTextArticleSurface.cpp),
// long paragraphs (…Paragraphs.cpp), colours (…Colours.cpp), the view (…View.cpp), the
// clipboard and the length limit (…Input.cpp).
class PlainTextArticleSurface final : public ArticleSurface {
    Q_OBJECT
public:
    PlainTextArticleSurface(ClipboardService& clipboard, QWidget* parent);
    ~PlainTextArticleSurface() override;

    QString text() const override { return m_text.toString(); }
    GapView textView() const override { return m_text.view(); }
    qsizetype textLength() const override { return m_text.size(); }
    void setText(const QString& text) override;
    void clear() override;

    void setTextLimit(qsizetype limit) override { m_limit = limit; }
    qsizetype textLimit() const override { return m_limit; }

    qsizetype selStart() const override;
    qsizetype selLength() const override;
    void setSelStart(qsizetype position) override;
    void setSelLength(qsizetype length) override;
    QString selectedText() const override;
    void replaceSelection(const QString& text) override;

    const ColourStore& colourStore() const override { return m_colours; }
    void setColourRuns(const ColourRuns& runs) override;
    void setColourRunsIn(qsizetype from, qsizetype to, const ColourRuns& runs,
                         const ColourDifferenceSpan* measured = nullptr) override;
    void setColoursOnBlack(ColourStore store, qsizetype from, qsizetype to) override;
    void adoptColours(const ColourStore& store, qsizetype from, qsizetype to) override;
    bool shiftColourDepths(qsizetype from, qsizetype to, qint32 steps,
                           const std::vector<quint32>& depthColours) override;
    void setSelectionColour(quint32 colour) override;

    void beginUpdate() override;
    void endUpdate() override;

    int firstVisibleLine() const override;
    void scrollLines(int lines) override;
    int verticalScroll() const override;
    void setVerticalScroll(int value) override;

    QRect selectionRect() const override;

    void copy() override;
    void cut() override;
    void paste() override;
    void setFocus() override;

    QPlainTextEdit* widget() override;

    // How many more characters the limit lets in when the selection is replaced.
    qsizetype roomForInput() const;
    // The part of text that fits in the room left, for typed or dropped input.
    QString fitToLimit(const QString& text) const;

    qsizetype toDocument(qsizetype articlePosition) const;
    qsizetype toArticle(qsizetype documentPosition) const;
    // Whether a document position is right before or right after a soft separator that
    // cuts a word (a paragraph without blanks there).
    bool cutInWordAt(qsizetype documentPosition) const;
    // Whether the document cuts a paragraph between two of its positions.
    bool cutBetween(qsizetype documentFrom, qsizetype documentTo) const
    {
        return !m_lines.softSeparatorsIn(documentFrom, documentTo).empty();
    }

    // Notes the colour that text typed or pasted at the cursor takes: called before the
    // widget takes a key or a paste.
    void prepareEdit();
    // The colours of the document's characters [from, to), in document positions, for the
    // editor to paint them by; black is left out.
    ColourRuns documentColours(qsizetype from, qsizetype to) const;

    // Cuts the paragraphs edited since the last call that grew too long and drops soft
    // separators left beside an empty piece. Runs after each key and replacement, and
    // from the event loop after any other edit.
    void settleParagraphs();
    // Whether the last document edit only took soft separators away (the article unchanged).
    bool lastEditOnlyJoined() const { return m_onlyJoined; }
    void forgetLastEdit() { m_onlyJoined = false; }

private:
    void onContentsChange(int position, int removed, int added);
    // The colour of the text that replaces the article's [from, to), which begins at the
    // document's position: the one prepareEdit noted, else that of the text around it.
    quint32 takeInputColour(qsizetype from, qsizetype to, qsizetype documentPosition);
    quint32 colourOfDocumentCharacter(qsizetype position) const;
    void rebuild();
    // Lets the long paragraphs among the document's lines [from, to] keep their layouts.
    void keepLongLayouts(qsizetype from, qsizetype to);
    // The text all black takes the colours of store, which reach over [from, to).
    void colourBlack(ColourStore store, qsizetype from, qsizetype to);
    // Has the lines in view among the article's [from, to) painted anew.
    void showColours(qsizetype from, qsizetype to);
    qsizetype documentLength() const;
    // Inserts text at the document's cursor, cutting its long paragraphs.
    void insertCut(QTextCursor& cursor, const QString& text);
    // Widens the stretch settleParagraphs looks at, after mapping the old one through an
    // edit, and has it run from the event loop.
    void unsettle(const std::function<qsizetype(qsizetype)>& map, qsizetype from, qsizetype to);
    qsizetype lineLength(qsizetype line) const;

    ClipboardService& m_clipboard;
    ArticleEdit* m_edit; // owned by the parent widget
    LineStartTable m_lines;
    GapText m_text;
    ColourStore m_colours;
    qsizetype m_limit = 999999999;
    // The colour chosen for text typed at a cursor position, and the colour noted for the
    // input about to come.
    std::optional<std::pair<qsizetype, quint32>> m_typingColour;
    std::optional<quint32> m_inputColour;
    bool m_replacingAll = false; // the whole text is new and plain
    const QString* m_replacement = nullptr; // that text, while it is being set
    const std::vector<qsizetype>* m_replacementSoft = nullptr; // its soft separators, if cut
    LineStartTable* m_replacementLines = nullptr; // its lines, if it has CR LF breaks only
    // Document positions of the soft separators in the text being inserted.
    std::vector<qsizetype> m_softInserted;
    bool m_onlyJoined = false;
    // The article stretch edited since settleParagraphs last ran; empty when none.
    std::pair<qsizetype, qsizetype> m_unsettled{0, -1};
    bool m_settleQueued = false;
    bool m_settling = false; // cutting and joining pieces: no article change
};
