// The article surface on a QPlainTextEdit: the article's CR LF text kept in step with the
// document through every edit, positions mapped between the two, and the selection.
#include "PlainTextArticleSurface.h"

#include "ArticleEdit.h"
#include "PaneColours.h"
#include "ParagraphSplitter.h"
#include "TextDifference.h"

#include <QFont>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

PlainTextArticleSurface::PlainTextArticleSurface(ClipboardService& clipboard, QWidget* parent)
    : ArticleSurface(parent), m_clipboard(clipboard), m_edit(new ArticleEdit(*this, parent))
{
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    m_edit->setFont(font);
    m_edit->document()->setDefaultFont(font);
    m_edit->document()->setUndoRedoEnabled(false);
    m_edit->setTabChangesFocus(false);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    // The selection looks the same whether or not the editor has the focus; text is black.
    QPalette palette = m_edit->palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setBrush(QPalette::Inactive, role, palette.brush(QPalette::Active, role));
    m_edit->setPalette(palette);
    SetPaneColours(*m_edit, Qt::black);

    connect(m_edit->document(), &QTextDocument::contentsChange, this,
            &PlainTextArticleSurface::onContentsChange);
    // The colour chosen for typing holds only while the caret stays where it was chosen.
    connect(m_edit, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (m_typingColour && m_edit->textCursor().position() != m_typingColour->first)
            m_typingColour.reset();
    });
}

PlainTextArticleSurface::~PlainTextArticleSurface() = default;

QPlainTextEdit* PlainTextArticleSurface::widget() { return m_edit; }

qsizetype PlainTextArticleSurface::documentLength() const
{
    return m_edit->document()->characterCount() - 1;
}

qsizetype PlainTextArticleSurface::toDocument(qsizetype articlePosition) const
{
    return std::clamp<qsizetype>(m_lines.toDocument(articlePosition), 0, documentLength());
}

qsizetype PlainTextArticleSurface::toArticle(qsizetype documentPosition) const
{
    return m_lines.toArticle(std::clamp<qsizetype>(documentPosition, 0, documentLength()));
}

void PlainTextArticleSurface::setText(const QString& text)
{
    // The widget gives new text the current character format; plain black it is.
    QTextCursor cursor = m_edit->textCursor();
    cursor.clearSelection();
    m_edit->setTextCursor(cursor);
    m_edit->setCurrentCharFormat(QTextCharFormat());
    m_typingColour.reset();
    m_replacingAll = true;
    m_replacement = &text;
    // One scan of a text with CR LF breaks finds its lines, for the long ones to be cut and
    // for the document's lines to be mapped by.
    LineStartTable lines;
    const bool crLfOnly = lines.resetFromArticle(text);
    // Very long paragraphs reach the document already cut.
    const std::vector<qsizetype> cuts =
        crLfOnly ? ParagraphSplitter::articleCuts(text, lines) : ParagraphSplitter::articleCuts(text);
    if (cuts.empty()) {
        m_replacementLines = crLfOnly ? &lines : nullptr;
        m_edit->setPlainText(text);
        m_replacementLines = nullptr;
    } else {
        std::vector<qsizetype> soft;
        const QString document = ParagraphSplitter::documentText(text, cuts, soft);
        m_replacementSoft = &soft;
        m_edit->setPlainText(document);
        m_replacementSoft = nullptr;
    }
    m_replacement = nullptr;
    m_replacingAll = false;
    m_edit->setCurrentCharFormat(QTextCharFormat());
}

void PlainTextArticleSurface::clear() { setText(QString()); }

void PlainTextArticleSurface::onContentsChange(int position, int removed, int added)
{
    // Changes that reach the document's end may count its final separator on both sides.
    const qsizetype length = documentLength();
    const qsizetype overshoot = qsizetype(position) + added - length;
    if (overshoot > 0) {
        added -= int(overshoot);
        removed = std::max(0, removed - int(overshoot));
    }
    // A real break is one character less in the document, a soft separator one more.
    const qsizetype oldDocumentLength =
        m_text.size() - (m_lines.lineCount() - 1) + 2 * m_lines.softSeparatorCount();
    if (position < 0 || added < 0 || position + removed > oldDocumentLength
        || oldDocumentLength - removed + added != length || m_replacingAll) {
        const qsizetype oldLength = m_text.size();
        rebuild();
        keepLongLayouts(0, documentLength());
        emit textEdited(0, oldLength, m_text.size());
        emit textChanged();
        return;
    }

    QTextCursor cursor(m_edit->document());
    cursor.setPosition(position);
    cursor.setPosition(position + added, QTextCursor::KeepAnchor);
    const QString addedText = cursor.selectedText();
    std::vector<qsizetype> soft;
    for (qsizetype at : m_softInserted)
        if (at >= position && at < position + added)
            soft.push_back(at - position);

    const qsizetype from = m_lines.toArticle(position);
    const qsizetype to = m_lines.toArticle(position + removed);
    m_lines.replace(position, removed, addedText, soft);
    const QString addedArticle = LineStartTable::articleText(addedText, soft);
    if (m_settling || (from == to && addedArticle.isEmpty())) {
        // Only soft separators came or went: the article is as it was.
        keepLongLayouts(position, position + added);
        m_onlyJoined = !m_settling && removed > 0;
        return;
    }
    m_onlyJoined = false;
    if (addedArticle.size() == to - from && m_text.view().sliced(from, to - from).equals(addedArticle)) {
        // Told of as a change, the text is as it was (text composed in an input method
        // shows in the line): its colours stay.
        keepLongLayouts(position, position + added);
        return;
    }
    const qsizetype shift = addedArticle.size() - (to - from);
    auto map = [&](qsizetype p) { return p < from ? p : p >= to ? p + shift : from; };
    unsettle(map, from, from + addedArticle.size());
    const quint32 colour = addedArticle.isEmpty() ? 0 : takeInputColour(from, to, position);
    m_text.replace(from, to - from, addedArticle);
    m_colours.splice(from, to - from,
                     colour == 0 ? ColourRuns() : ColourRuns{{from, addedArticle.size(), colour}},
                     addedArticle.size());
    keepLongLayouts(position, position + added);
    emit textEdited(from, to - from, addedArticle.size());
    emit textChanged();
}

void PlainTextArticleSurface::rebuild()
{
    m_unsettled = {0, -1};
    m_inputColour.reset();
    if (m_replacingAll && m_replacement && m_replacementSoft) {
        // A new article cut into pieces: its document text was made from it.
        const QString documentText = m_edit->document()->toRawText();
        m_lines.reset(documentText, *m_replacementSoft);
        m_text.assign(LineStartTable::articleText(documentText, *m_replacementSoft));
        m_colours = ColourStore();
        return;
    }
    // A new article with CR LF breaks is kept as it was given, not read back. The widget
    // empties the document before it fills it: a document shorter than half the text (a
    // break of two characters takes one) cannot hold it yet, and is not worth a scan.
    if (m_replacingAll && m_replacement && 2 * documentLength() >= m_replacement->size()) {
        // Its lines were found before it was set, when they could be.
        bool crLfOnly = m_replacementLines != nullptr;
        if (crLfOnly)
            m_lines = std::move(*std::exchange(m_replacementLines, nullptr));
        else
            crLfOnly = m_lines.resetFromArticle(*m_replacement);
        if (crLfOnly && m_replacement->size() - (m_lines.lineCount() - 1) == documentLength()) {
            m_text.assign(*m_replacement);
            m_colours = ColourStore();
            return;
        }
    }
    const QString documentText = m_edit->document()->toPlainText();
    m_lines.reset(documentText);
    QString article = LineStartTable::articleText(documentText);
    if (m_replacingAll) {
        m_colours = ColourStore();
    } else {
        // A change the document did not say where it was: what is alike at both ends keeps
        // its colours, and what lies between takes the colour before it.
        const TextDifference diff = FindTextDifference(m_text.toString(), article);
        const qsizetype added = diff.inserted.size();
        const quint32 colour = diff.start > 0 ? m_colours.colourAt(diff.start - 1) : 0;
        m_colours.splice(diff.start, diff.removed,
                         colour == 0 || added == 0 ? ColourRuns() : ColourRuns{{diff.start, added, colour}},
                         added);
    }
    m_text.assign(std::move(article));
}

qsizetype PlainTextArticleSurface::selStart() const
{
    return toArticle(m_edit->textCursor().selectionStart());
}

qsizetype PlainTextArticleSurface::selLength() const
{
    const QTextCursor cursor = m_edit->textCursor();
    return toArticle(cursor.selectionEnd()) - toArticle(cursor.selectionStart());
}

void PlainTextArticleSurface::setSelStart(qsizetype position)
{
    QTextCursor cursor = m_edit->textCursor();
    cursor.setPosition(int(toDocument(position)));
    m_edit->setTextCursor(cursor);
}

void PlainTextArticleSurface::setSelLength(qsizetype length)
{
    QTextCursor cursor = m_edit->textCursor();
    const qsizetype start = selStart();
    cursor.setPosition(int(toDocument(start)));
    cursor.setPosition(int(toDocument(start + std::max<qsizetype>(0, length))),
                       QTextCursor::KeepAnchor);
    m_edit->setTextCursor(cursor);
    m_edit->ensureCursorVisible();
}

QString PlainTextArticleSurface::selectedText() const
{
    return m_text.mid(selStart(), selLength());
}

void PlainTextArticleSurface::replaceSelection(const QString& text)
{
    prepareEdit();
    QTextCursor cursor = m_edit->textCursor();
    insertCut(cursor, text);
    m_edit->setTextCursor(cursor);
    settleParagraphs();
    m_edit->ensureCursorVisible();
}
