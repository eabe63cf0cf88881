#include "LiveSpellChecker.h"

#include "ActionError.h"
#include "SpellDictionary.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

// Tags our extra selections so that those of other owners can be kept.
constexpr int kSpellMarkProperty = QTextFormat::UserProperty + 0x5e11;
// Cached lines; a cache this large is dropped and rebuilt from the visible lines.
constexpr qsizetype kCacheLimit = 20000;
// Lines longer than this are checked only around the part in view.
constexpr int kLongLine = 8192;
constexpr int kLongLineMargin = 256;
// Suggestions offered in the menu.
constexpr qsizetype kMaxSuggestions = 8;

QTextCharFormat markFormat(SpellingIssue::Kind kind)
{
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    format.setUnderlineColor(kind == SpellingIssue::Misspelt ? QColor(Qt::red) : QColor(0, 0, 220));
    format.setProperty(kSpellMarkProperty, true);
    return format;
}

} // namespace

LiveSpellChecker::LiveSpellChecker(QPlainTextEdit* editor, SpellDictionary& dictionary, QObject* parent)
    : QObject(parent), m_editor(editor), m_dictionary(dictionary)
{
    connect(editor->document(), &QTextDocument::contentsChange, this, [this] { scheduleRefresh(); });
    // The editor scrolls without always signalling through its scroll bars; its update
    // requests come with every scroll (and a caret blink, which costs a few cache hits).
    connect(editor, &QPlainTextEdit::updateRequest, this, [this] { scheduleRefresh(); });
    editor->viewport()->installEventFilter(this);
}

LiveSpellChecker::~LiveSpellChecker() = default;

bool LiveSpellChecker::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
        scheduleRefresh();
    return QObject::eventFilter(watched, event);
}

void LiveSpellChecker::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    refreshNow();
}

void LiveSpellChecker::setOptions(const SpellingOptions& options)
{
    m_options = options;
    recheckAll();
}

void LiveSpellChecker::recheckAll()
{
    m_cache.clear();
    scheduleRefresh();
}

void LiveSpellChecker::scheduleRefresh()
{
    if (!m_enabled || m_refreshPending)
        return;
    m_refreshPending = true;
    QMetaObject::invokeMethod(this, [this] { refreshNow(); }, Qt::QueuedConnection);
}

const QList<SpellingIssue>& LiveSpellChecker::issuesFor(const QString& blockText)
{
    auto it = m_cache.constFind(blockText);
    if (it != m_cache.constEnd())
        return *it;
    if (m_cache.size() >= kCacheLimit)
        m_cache.clear();
    return *m_cache.insert(blockText, FindSpellingIssues(blockText, m_dictionary, m_options));
}

void LiveSpellChecker::refreshNow()
{
    m_refreshPending = false;
    if (!m_editor)
        return;
    QList<Mark> marks;
    if (m_enabled) {
        // The lines shown, from the one at the top of the view to the one at its bottom.
        const QRect view = m_editor->viewport()->rect();
        const QTextCursor top = m_editor->cursorForPosition(view.topLeft());
        const QTextCursor bottom = m_editor->cursorForPosition(view.bottomRight());
        const int last = bottom.block().blockNumber();
        for (QTextBlock block = top.block(); block.isValid() && block.blockNumber() <= last;
             block = block.next()) {
            if (!block.isVisible())
                continue;
            // A very long line (a whole article without line breaks) is checked only where
            // it shows, cut at blanks.
            QString text = block.text();
            int offset = 0;
            if (text.size() > kLongLine) {
                int from = std::max(0, top.position() - block.position() - kLongLineMargin);
                int to = std::min(int(text.size()), bottom.position() - block.position() + kLongLineMargin);
                while (from > 0 && !text[from - 1].isSpace())
                    --from;
                while (to < text.size() && !text[to].isSpace())
                    ++to;
                text = text.mid(from, std::max(0, to - from));
                offset = from;
            }
            for (const SpellingIssue& issue : issuesFor(text))
                marks.append({block.position() + offset + issue.start, issue.length, issue.kind});
        }
    }
    applyMarks(marks);
}

void LiveSpellChecker::applyMarks(const QList<Mark>& marks)
{
    if (marks == m_marks)
        return;
    m_marks = marks;
    QList<QTextEdit::ExtraSelection> selections;
    for (const QTextEdit::ExtraSelection& other : m_editor->extraSelections())
        if (!other.format.hasProperty(kSpellMarkProperty))
            selections.append(other);
    QTextDocument* document = m_editor->document();
    for (const Mark& mark : m_marks) {
        QTextEdit::ExtraSelection selection;
        selection.cursor = QTextCursor(document);
        selection.cursor.setPosition(mark.position);
        selection.cursor.setPosition(mark.position + mark.length, QTextCursor::KeepAnchor);
        selection.format = markFormat(mark.kind);
        selections.append(selection);
    }
    m_editor->setExtraSelections(selections);
}

std::optional<LiveSpellChecker::Mark> LiveSpellChecker::markAt(int position) const
{
    for (const Mark& mark : m_marks)
        if (mark.position <= position && position <= mark.position + mark.length)
            return mark;
    return std::nullopt;
}

std::unique_ptr<QMenu> LiveSpellChecker::contextMenuAt(const QPoint& viewportPos, QWidget* parent)
{
    if (!m_enabled || !m_editor || m_editor->textCursor().hasSelection())
        return nullptr;
    if (m_refreshPending)
        refreshNow();
    const std::optional<Mark> mark = markAt(m_editor->cursorForPosition(viewportPos).position());
    if (!mark)
        return nullptr;
    auto menu = std::make_unique<QMenu>(parent);
    addActions(*menu, *mark);
    return menu;
}

void LiveSpellChecker::addActions(QMenu& menu, const Mark& mark)
{
    QTextCursor cursor(m_editor->document());
    cursor.setPosition(mark.position);
    cursor.setPosition(mark.position + mark.length, QTextCursor::KeepAnchor);
    const QString word = cursor.selectedText();

    if (mark.kind == SpellingIssue::Repeated) {
        // The word and the blanks before it.
        connect(menu.addAction(tr("Delete repeated word")), &QAction::triggered, this, [this, mark] {
            const QTextDocument* document = m_editor->document();
            int start = mark.position;
            while (start > 0 && document->characterAt(start - 1).isSpace()
                   && document->characterAt(start - 1) != QChar::ParagraphSeparator)
                --start;
            replaceRange(start, mark.position + mark.length - start, QString());
        });
    } else {
        const QStringList suggestions = mark.kind == SpellingIssue::DualCapitals
            ? QStringList{FixDualCapitals(word)}
            : m_dictionary.suggestions(word).mid(0, kMaxSuggestions);
        for (const QString& suggestion : suggestions)
            connect(menu.addAction(suggestion), &QAction::triggered, this,
                    [this, mark, suggestion] { replaceRange(mark.position, mark.length, suggestion); });
        if (suggestions.isEmpty())
            menu.addAction(tr("(no suggestions)"))->setEnabled(false);
        menu.addSeparator();
        connect(menu.addAction(tr("Add to dictionary")), &QAction::triggered, this, [this, word] {
            const Status saved = m_dictionary.addToPersonal(word);
            recheckAll();
            if (!saved)
                throw ActionError(saved.error());
        });
    }
    connect(menu.addAction(tr("Ignore")), &QAction::triggered, this, [this, word] {
        m_dictionary.ignore(word);
        recheckAll();
    });
}

void LiveSpellChecker::replaceRange(int position, int length, const QString& text)
{
    QTextCursor cursor(m_editor->document());
    // The replacement takes the look of the word's first character (its token colour).
    cursor.setPosition(position + (length > 0 ? 1 : 0));
    const QTextCharFormat format = cursor.charFormat();
    cursor.setPosition(position);
    cursor.setPosition(position + length, QTextCursor::KeepAnchor);
    cursor.insertText(text, format);
    emit textCorrected();
}
