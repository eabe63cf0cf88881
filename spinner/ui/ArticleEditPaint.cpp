// The article's text widget painted as the widget paints itself, but in the article's colours,
// which no character format holds.
#include "ArticleEdit.h"

#include "PlainTextArticleSurface.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

namespace {

QColor toQColor(quint32 colour)
{
    return QColor(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
}

} // namespace

void ArticleEdit::repaintDocumentRange(int from, int to)
{
    // Only the blocks in view are looked at: asking where a block below the view lies would
    // lay out every block up to it.
    const QPointF offset = contentOffset();
    const int height = viewport()->height();
    int top = -1;
    int bottom = -1;
    for (QTextBlock block = firstVisibleBlock(); block.isValid() && block.position() < to; block = block.next()) {
        const QRectF box = blockBoundingGeometry(block).translated(offset);
        if (box.top() > height)
            break;
        if (block.position() + block.length() <= from)
            continue;
        if (top < 0)
            top = std::max(0, int(box.top()));
        bottom = int(box.bottom()) + 1;
    }
    if (top >= 0 && bottom > top)
        viewport()->update(0, top, viewport()->width(), bottom - top);
}

void ArticleEdit::paintEvent(QPaintEvent* event)
{
    // As the widget paints itself, but the text in the article's colours, which no
    // character format holds: the selection and other marks are drawn by the layout with
    // a clear pen, then the glyphs of each run of one colour over them.
    QPainter painter(viewport());
    QPointF offset = contentOffset();
    QRect area = event->rect();
    const QRect viewportRect = viewport()->rect();
    const qreal maximumWidth = document()->documentLayout()->documentSize().width();
    painter.setBrushOrigin(offset);
    // The right margin stays clear of full-width selections.
    const int maxX = int(offset.x() + std::max(qreal(viewportRect.width()), maximumWidth)
                         - document()->documentMargin() + cursorWidth());
    area.setRight(std::min(area.right(), maxX));
    painter.setClipRect(area);

    const QAbstractTextDocumentLayout::PaintContext context = getPaintContext();
    const QColor textColour = context.palette.text().color();
    const bool editable = !isReadOnly();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF box = blockBoundingRect(block).translated(offset);
        if (!block.isVisible()) {
            offset.ry() += box.height();
            continue;
        }
        if (box.bottom() >= area.top() && box.top() <= area.bottom())
            paintBlock(painter, block, offset, area, context, editable, textColour);
        offset.ry() += box.height();
        if (offset.y() > viewportRect.height())
            break;
    }
    if (backgroundVisible() && offset.y() <= area.bottom()
        && (centerOnScroll() || verticalScrollBar()->maximum() == verticalScrollBar()->minimum()))
        painter.fillRect(QRect(QPoint(area.left(), int(offset.y())), area.bottomRight()), palette().window());
    m_glyphs.endPaint();
}

void ArticleEdit::paintBlock(QPainter& painter, const QTextBlock& block, QPointF offset, QRect area,
                             const QAbstractTextDocumentLayout::PaintContext& context, bool editable,
                             const QColor& textColour)
{
    QTextLayout* layout = block.layout();
    const int blockStart = block.position();
    const int blockLength = block.length();
    QList<QTextLayout::FormatRange> selections;
    for (const QAbstractTextDocumentLayout::Selection& range : context.selections) {
        const int start = range.cursor.selectionStart() - blockStart;
        const int end = range.cursor.selectionEnd() - blockStart;
        if (start < blockLength && end > 0 && end > start)
            selections.append({start, end - start, range.format});
    }
    const bool cursorHere = (editable || (textInteractionFlags() & Qt::TextSelectableByKeyboard))
        && context.cursorPosition >= blockStart && context.cursorPosition < blockStart + blockLength;
    const bool blockCursor = cursorHere && overwriteMode() && context.cursorPosition < blockStart + blockLength - 1;
    if (blockCursor) {
        QTextCharFormat format;
        format.setForeground(palette().base());
        format.setBackground(palette().text());
        selections.append({context.cursorPosition - blockStart, 1, format});
    }
    if (!selections.isEmpty()) {
        painter.setPen(Qt::transparent);
        layout->draw(&painter, offset, selections, area);
    }

    // Text that a selection gives a colour of its own keeps it.
    std::vector<std::pair<int, int>> ownColour;
    for (const QTextLayout::FormatRange& selection : selections)
        if (selection.format.hasProperty(QTextFormat::ForegroundBrush))
            ownColour.push_back({selection.start, selection.start + selection.length});
    const ColourRuns runs = colourRunsInLayout(block);
    const QPointF position = offset + layout->position();
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const qreal top = position.y() + line.y();
        if (top + line.height() >= area.top() && top <= area.bottom())
            paintLineColours(painter, area, block, line, position, runs, ownColour, textColour);
    }

    if ((cursorHere && !blockCursor)
        || (editable && context.cursorPosition < -1 && !layout->preeditAreaText().isEmpty())) {
        int cursorAt = context.cursorPosition;
        if (cursorAt < -1)
            cursorAt = layout->preeditAreaPosition() - (cursorAt + 2);
        else
            cursorAt -= blockStart;
        painter.setPen(textColour);
        layout->drawCursor(&painter, offset, cursorAt, cursorWidth());
    }
}

ColourRuns ArticleEdit::colourRunsInLayout(const QTextBlock& block) const
{
    // In the layout's positions: text being composed in an input method lies in the layout,
    // not in the document, and has the text colour.
    const QTextLayout* layout = block.layout();
    const int blockStart = block.position();
    const int composedAt = layout->preeditAreaText().isEmpty() ? -1 : layout->preeditAreaPosition();
    const qsizetype composed = layout->preeditAreaText().size();
    ColourRuns runs;
    for (ColourRun run : m_surface.documentColours(blockStart, blockStart + block.length() - 1)) {
        run.start -= blockStart;
        if (composedAt >= 0 && run.start < composedAt && run.start + run.length > composedAt) {
            runs.push_back({run.start, composedAt - run.start, run.colour});
            run = {composedAt, run.start + run.length - composedAt, run.colour};
        }
        if (composedAt >= 0 && run.start >= composedAt)
            run.start += composed;
        runs.push_back(run);
    }
    return runs;
}

void ArticleEdit::paintLineColours(QPainter& painter, QRect area, const QTextBlock& block, const QTextLine& line,
                                   QPointF position, const ColourRuns& runs,
                                   const std::vector<std::pair<int, int>>& ownColour, const QColor& textColour)
{
    const int lineStart = line.textStart();
    const int lineEnd = lineStart + line.textLength();
    // The line in pieces of one colour, left to right, around the selections' own colours.
    auto paintPiece = [&](int from, int to, const QColor& colour) {
        for (const auto& [ownFrom, ownTo] : ownColour) {
            if (ownFrom <= from && to <= ownTo)
                return;
            if (from < ownTo && ownFrom < to) {
                if (from < ownFrom)
                    paintPieceGlyphs(painter, area, block, line, position, from, ownFrom, colour);
                from = std::max(from, ownTo);
            }
        }
        if (from < to)
            paintPieceGlyphs(painter, area, block, line, position, from, to, colour);
    };
    int at = lineStart;
    for (const ColourRun& run : runs) {
        const int runFrom = std::max(lineStart, int(run.start));
        const int runTo = std::min(lineEnd, int(run.start + run.length));
        if (runTo <= runFrom)
            continue;
        if (at < runFrom)
            paintPiece(at, runFrom, textColour);
        paintPiece(runFrom, runTo, toQColor(run.colour));
        at = runTo;
    }
    if (at < lineEnd)
        paintPiece(at, lineEnd, textColour);
}

void ArticleEdit::paintPieceGlyphs(QPainter& painter, QRect area, const QTextBlock& block, const QTextLine& line,
                                   QPointF position, int from, int to, const QColor& colour)
{
    // Text being composed lies in the layout only: its block's revision does not tell it.
    const QTextLayout* layout = block.layout();
    const bool composing = !layout->preeditAreaText().isEmpty();
    QList<QGlyphRun> composed;
    if (composing)
        composed = line.glyphRuns(from, to - from);
    const QList<QGlyphRun>& glyphs =
        composing ? composed : m_glyphs.glyphRuns(layout, block.revision(), line, from, to - from);
    // Pieces outside the area painted (all but the caret's for a blink) are passed over
    // rather than drawn and clipped glyph by glyph.
    bool penSet = false;
    for (const QGlyphRun& run : glyphs) {
        const QRectF box = run.boundingRect().translated(position);
        if (box.isValid() && !box.intersects(QRectF(area)))
            continue;
        if (!penSet) {
            painter.setPen(colour);
            penSet = true;
        }
        painter.drawGlyphRun(position, run);
    }
}
