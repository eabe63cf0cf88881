#pragma once

#include "ArticleSurface.h"
#include "LineStartTable.h"

class ArticleEdit;
class ClipboardService;
class QWidget;

// The article surface on a QPlainTextEdit. The document keeps one separator per line
// break; the surface keeps the article's CR LF text, a line-start table to map positions
// and the colour of every character, each brought up to date on every edit.
class PlainTextArticleSurface final : public ArticleSurface {
    Q_OBJECT
public:
    PlainTextArticleSurface(ClipboardService& clipboard, QWidget* parent);
    ~PlainTextArticleSurface() override;

    QString text() const override { return m_text; }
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

    const ColourRuns& colourRuns() const override { return m_colours; }
    void setColourRuns(const ColourRuns& runs) override;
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

private:
    void onContentsChange(int position, int removed, int added);
    // Colours of the document's characters in [from, to), as article runs.
    ColourRuns readColours(qsizetype from, qsizetype to) const;
    void rebuild();
    qsizetype documentLength() const;

    ClipboardService& m_clipboard;
    ArticleEdit* m_edit; // owned by the parent widget
    LineStartTable m_lines;
    QString m_text;
    ColourRuns m_colours;
    qsizetype m_limit = 999999999;
    int m_updateDepth = 0;
    bool m_formatting = false; // our own colour changes are not text changes
    bool m_replacingAll = false; // the whole text is new and plain
};
