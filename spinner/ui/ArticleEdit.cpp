#include "ArticleEdit.h"

#include "PlainTextArticleSurface.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <memory>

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
