// The surface's long paragraphs: the document cuts them with soft separators that are not in
// the article, and keeps their layouts.
#include "PlainTextArticleSurface.h"

#include "ArticleEdit.h"
#include "ParagraphSplitter.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace {

// A paragraph this long keeps its layout data (keepLongLayouts).
constexpr qsizetype kLongParagraph = 4096;

} // namespace

bool PlainTextArticleSurface::cutInWordAt(qsizetype documentPosition) const
{
    const qsizetype separator = m_lines.isSoftSeparator(documentPosition) ? documentPosition
        : m_lines.isSoftSeparator(documentPosition - 1)                   ? documentPosition - 1
                                                                          : -1;
    if (separator <= 0 || separator + 1 >= documentLength())
        return false;
    const QTextDocument* document = m_edit->document();
    auto inWord = [](QChar ch) { return !ch.isSpace(); };
    return inWord(document->characterAt(int(separator - 1))) && inWord(document->characterAt(int(separator + 1)));
}

void PlainTextArticleSurface::keepLongLayouts(qsizetype from, qsizetype to)
{
    // Qt drops a paragraph's layout data once it is laid out and builds it again, for the
    // whole paragraph, whenever the caret is placed or the paragraph painted; on a line of
    // megabytes that makes every key cost seconds. Long paragraphs keep theirs.
    const qsizetype firstLine = m_lines.lineOfDocument(from);
    const qsizetype lastLine = m_lines.lineOfDocument(to);
    QTextDocument* document = m_edit->document();
    for (qsizetype line = firstLine; line <= lastLine; ++line) {
        const qsizetype start = m_lines.documentLineStart(line);
        const qsizetype end = line + 1 < m_lines.lineCount() ? m_lines.documentLineStart(line + 1)
                                                             : documentLength() + 1;
        if (end - start < kLongParagraph)
            continue;
        const QTextBlock block = document->findBlock(int(start));
        if (block.isValid() && block.layout())
            block.layout()->setCacheEnabled(true);
    }
}

void PlainTextArticleSurface::insertCut(QTextCursor& cursor, const QString& text)
{
    const std::vector<qsizetype> cuts = ParagraphSplitter::articleCuts(text);
    if (cuts.empty()) {
        cursor.insertText(text);
        return;
    }
    // Laid out whole, a long paragraph would cost seconds before it could be cut.
    std::vector<qsizetype> soft;
    const QString document = ParagraphSplitter::documentText(text, cuts, soft);
    const qsizetype base = cursor.selectionStart();
    for (qsizetype& at : soft)
        at += base;
    m_softInserted = std::move(soft);
    cursor.insertText(document);
    m_softInserted.clear();
}

void PlainTextArticleSurface::unsettle(const std::function<qsizetype(qsizetype)>& map,
                                       qsizetype from, qsizetype to)
{
    if (m_unsettled.first <= m_unsettled.second) {
        from = std::min(from, map(m_unsettled.first));
        to = std::max(to, map(m_unsettled.second));
    }
    m_unsettled = {from, to};
    if (m_settleQueued)
        return;
    m_settleQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_settleQueued = false;
            settleParagraphs();
        },
        Qt::QueuedConnection);
}

qsizetype PlainTextArticleSurface::lineLength(qsizetype line) const
{
    const qsizetype end = line + 1 < m_lines.lineCount() ? m_lines.documentLineStart(line + 1) - 1
                                                         : documentLength();
    return end - m_lines.documentLineStart(line);
}

void PlainTextArticleSurface::settleParagraphs()
{
    if (m_unsettled.first > m_unsettled.second)
        return;
    const auto [from, to] = m_unsettled;
    m_unsettled = {0, -1};
    const qsizetype firstLine = std::max<qsizetype>(0, m_lines.lineOfDocument(toDocument(from)) - 1);
    const qsizetype lastLine =
        std::min(m_lines.lineCount() - 1, m_lines.lineOfDocument(toDocument(to)) + 1);
    QTextDocument* document = m_edit->document();
    const bool modified = document->isModified();
    m_settling = true;
    // From the last line up, so that the numbers of those still to come stay valid.
    for (qsizetype line = lastLine; line >= firstLine; --line) {
        if (line > 0 && m_lines.followsSoftSeparator(line)
            && (lineLength(line) == 0 || lineLength(line - 1) == 0)) {
            // An empty piece would show a line the article does not have.
            QTextCursor cursor(document);
            cursor.setPosition(int(m_lines.documentLineStart(line) - 1));
            cursor.setPosition(int(m_lines.documentLineStart(line)), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        } else if (lineLength(line) > ParagraphSplitter::kLongest) {
            const qsizetype start = m_lines.documentLineStart(line);
            const QString paragraph = document->findBlock(int(start)).text();
            const std::vector<qsizetype> cuts = ParagraphSplitter::cuts(paragraph);
            for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
                QTextCursor cursor(document);
                cursor.setPosition(int(start + *cut));
                m_softInserted = {start + *cut};
                cursor.insertBlock();
            }
            m_softInserted.clear();
        }
    }
    m_settling = false;
    document->setModified(modified);
}
