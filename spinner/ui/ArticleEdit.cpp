#include "ArticleEdit.h"

#include "PlainTextArticleSurface.h"

#include <QGlyphRun>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <memory>

namespace {

QColor toQColor(quint32 colour)
{
    return QColor(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
}

} // namespace

ArticleEdit::ArticleEdit(PlainTextArticleSurface& surface, QWidget* parent)
    : QPlainTextEdit(parent), m_surface(surface)
{
}

bool ArticleEdit::event(QEvent* event)
{
    // Undo and redo belong to the window's actions, not to the widget's own stack.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            event->ignore();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void ArticleEdit::repaintDocumentRange(int from, int to)
{
    QTextBlock block = firstVisibleBlock();
    if (!block.isValid() || to <= block.position())
        return;
    if (from > block.position())
        block = document()->findBlock(from);
    const QPointF offset = contentOffset();
    const int height = viewport()->height();
    int top = -1;
    int bottom = -1;
    for (; block.isValid() && block.position() < to; block = block.next()) {
        const QRectF box = blockBoundingGeometry(block).translated(offset);
        if (box.top() > height)
            break;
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
    // The runs in the layout's positions: text being composed in an input method lies in
    // the layout, not in the document, and has the text colour.
    ColourRuns runs = m_surface.documentColours(blockStart, blockStart + blockLength - 1);
    const int composedAt = layout->preeditAreaText().isEmpty() ? -1 : layout->preeditAreaPosition();
    const qsizetype composed = layout->preeditAreaText().size();
    ColourRuns split;
    for (ColourRun run : runs) {
        run.start -= blockStart;
        if (composedAt >= 0 && run.start < composedAt && run.start + run.length > composedAt) {
            split.push_back({run.start, composedAt - run.start, run.colour});
            run = {composedAt, run.start + run.length - composedAt, run.colour};
        }
        if (composedAt >= 0 && run.start >= composedAt)
            run.start += composed;
        split.push_back(run);
    }
    runs = std::move(split);
    const QPointF position = offset + layout->position();
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const qreal top = position.y() + line.y();
        if (top + line.height() < area.top() || top > area.bottom())
            continue;
        const int lineStart = line.textStart();
        const int lineEnd = lineStart + line.textLength();
        // The line in pieces of one colour, left to right.
        auto paintPiece = [&](int from, int to, const QColor& colour) {
            for (const auto& [ownFrom, ownTo] : ownColour) {
                if (ownFrom <= from && to <= ownTo)
                    return;
                if (from < ownTo && ownFrom < to) {
                    // Around the selection's own colour.
                    if (from < ownFrom)
                        paintPieceGlyphs(painter, line, position, from, ownFrom, colour);
                    from = std::max(from, ownTo);
                }
            }
            if (from < to)
                paintPieceGlyphs(painter, line, position, from, to, colour);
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

void ArticleEdit::paintPieceGlyphs(QPainter& painter, const QTextLine& line, QPointF position, int from,
                                   int to, const QColor& colour)
{
    const QList<QGlyphRun> glyphs = line.glyphRuns(from, to - from);
    if (glyphs.isEmpty())
        return;
    painter.setPen(colour);
    for (const QGlyphRun& run : glyphs)
        painter.drawGlyphRun(position, run);
}

void ArticleEdit::keyPressEvent(QKeyEvent* event)
{
    m_surface.prepareEdit();
    bool swallow = false;
    emit m_surface.keyDown(event->key(), event->modifiers(), swallow);
    if (swallow) {
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        m_surface.copy();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        m_surface.cut();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        m_surface.paste();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Shift+Enter would make a soft break inside the line; the article has one kind.
        if (m_surface.roomForInput() >= 2)
            m_surface.replaceSelection(QStringLiteral("\n"));
        event->accept();
        return;
    }
    const QString typed = event->text();
    if (!typed.isEmpty() && typed.at(0).isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        && m_surface.roomForInput() < typed.size()) {
        event->accept();
        return;
    }
    keyPressAcrossCuts(event);
    m_surface.settleParagraphs();
}

void ArticleEdit::keyPressAcrossCuts(QKeyEvent* event)
{
    // A soft separator is no character of the article: a key that only stepped over one or
    // took one away acts again, as if the separator were not there; so does a key that
    // goes by words and stopped at a cut inside a word.
    const bool byWords = event->matches(QKeySequence::MoveToNextWord)
        || event->matches(QKeySequence::MoveToPreviousWord) || event->matches(QKeySequence::SelectNextWord)
        || event->matches(QKeySequence::SelectPreviousWord) || event->matches(QKeySequence::DeleteStartOfWord)
        || event->matches(QKeySequence::DeleteEndOfWord);
    // A word of this many pieces is crossed by one key; longer ones take more.
    constexpr int kMaxAgain = 256;
    for (int again = 0; again < kMaxAgain; ++again) {
        const int before = textCursor().position();
        const qsizetype articleBefore = m_surface.toArticle(before);
        m_surface.forgetLastEdit();
        QPlainTextEdit::keyPressEvent(event);
        const int after = textCursor().position();
        const bool crossedOnlyCut = m_surface.toArticle(after) == articleBefore
            && (m_surface.lastEditOnlyJoined() || after != before);
        if (!crossedOnlyCut && !(byWords && after != before && m_surface.cutInWordAt(after)))
            return;
    }
}

void ArticleEdit::keyReleaseEvent(QKeyEvent* event)
{
    QPlainTextEdit::keyReleaseEvent(event);
    // A held key repeats its press only; its release comes once.
    if (!event->isAutoRepeat())
        emit m_surface.keyUp(event->key(), event->modifiers());
}

void ArticleEdit::mousePressEvent(QMouseEvent* event)
{
    // Ctrl + left click selects the word under the pointer, inside a selection too: there
    // the editor would wait for a drag and, on the release, drop the word just selected.
    if (event->button() == Qt::LeftButton && event->modifiers().testFlag(Qt::ControlModifier))
        setTextCursor(cursorForPosition(event->position().toPoint()));
    QPlainTextEdit::mousePressEvent(event);
    emit m_surface.mouseDown(event->button(), event->modifiers());
}

void ArticleEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // The article has no context menu of its own; right clicks have other uses.
    event->accept();
    emit m_surface.contextMenuRequested(viewport()->mapFromGlobal(event->globalPos()),
                                        event->globalPos());
}

bool ArticleEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasText();
}

void ArticleEdit::insertFromMimeData(const QMimeData* source)
{
    m_surface.prepareEdit();
    const QString text = m_surface.fitToLimit(source->text());
    if (!text.isEmpty())
        m_surface.replaceSelection(text);
}

QMimeData* ArticleEdit::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    if (!m_surface.cutBetween(cursor.selectionStart(), cursor.selectionEnd()))
        return QPlainTextEdit::createMimeDataFromSelection();
    // Dragged out, the article's own text: the document's cuts are no line breaks.
    auto data = std::make_unique<QMimeData>();
    data->setText(m_surface.selectedText().replace(QLatin1String("\r\n"), QLatin1String("\n")));
    return data.release(); // the caller owns it
}
