#pragma once

#include "ColourRun.h"
#include "GlyphRunCache.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include <utility>
#include <vector>

class PlainTextArticleSurface;

// The article's text widget. Paints the text in the article's colours (ArticleEditPaint.cpp),
// reports keys and clicks to its surface, keeps Tab for the article, sends clipboard keys
// through the surface and refuses input past the limit.
class ArticleEdit final : public QPlainTextEdit {
    Q_OBJECT
public:
    ArticleEdit(PlainTextArticleSurface& surface, QWidget* parent);

    // Paints anew the lines in view that hold any of the document positions [from, to).
    void repaintDocumentRange(int from, int to);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    void keyPressAcrossCuts(QKeyEvent* event);
    void paintBlock(QPainter& painter, const QTextBlock& block, QPointF offset, QRect area,
                    const QAbstractTextDocumentLayout::PaintContext& context, bool editable,
                    const QColor& textColour);
    // The colours of the block's characters, in the positions of its layout.
    ColourRuns colourRunsInLayout(const QTextBlock& block) const;
    void paintLineColours(QPainter& painter, QRect area, const QTextBlock& block, const QTextLine& line,
                          QPointF position, const ColourRuns& runs,
                          const std::vector<std::pair<int, int>>& ownColour, const QColor& textColour);
    // The glyphs of the line's characters [from, to) that reach into area, in colour.
    void paintPieceGlyphs(QPainter& painter, QRect area, const QTextBlock& block, const QTextLine& line,
                          QPointF position, int from, int to, const QColor& colour);

    PlainTextArticleSurface& m_surface;
    GlyphRunCache m_glyphs;
};
