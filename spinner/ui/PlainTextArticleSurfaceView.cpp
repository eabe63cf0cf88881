// The surface's view: the update lock, scrolling, where the selection is on screen, focus.
#include "PlainTextArticleSurface.h"

#include "ArticleEdit.h"

#include <QScrollBar>
#include <QTextCursor>

// The widget paints only from the event loop, and nothing the surface does while the lock
// is held lets the loop run: the lock has nothing to do. Switching updates off and on would
// repaint the whole editor at every release.
void PlainTextArticleSurface::beginUpdate() {}

void PlainTextArticleSurface::endUpdate() {}

int PlainTextArticleSurface::firstVisibleLine() const
{
    return m_edit->verticalScrollBar()->value();
}

void PlainTextArticleSurface::scrollLines(int lines)
{
    QScrollBar* bar = m_edit->verticalScrollBar();
    bar->setValue(bar->value() + lines);
}

int PlainTextArticleSurface::verticalScroll() const
{
    return m_edit->verticalScrollBar()->value();
}

void PlainTextArticleSurface::setVerticalScroll(int value)
{
    m_edit->verticalScrollBar()->setValue(value);
}

QRect PlainTextArticleSurface::selectionRect() const
{
    const QTextCursor selection = m_edit->textCursor();
    QTextCursor cursor(m_edit->document());
    cursor.setPosition(selection.selectionStart());
    const QRect first = m_edit->cursorRect(cursor);
    cursor.setPosition(selection.selectionEnd());
    const QRect last = m_edit->cursorRect(cursor);
    const QPoint topLeft = m_edit->viewport()->mapToGlobal(first.topLeft());
    const QPoint bottomRight =
        m_edit->viewport()->mapToGlobal(QPoint(last.left(), first.bottom()));
    QRect rect;
    rect.setCoords(topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y());
    return rect;
}

void PlainTextArticleSurface::setFocus() { m_edit->setFocus(); }
