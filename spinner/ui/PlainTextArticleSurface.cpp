#include "PlainTextArticleSurface.h"

#include "ArticleEdit.h"
#include "ClipboardService.h"
#include "ColourDiff.h"
#include "PaneColours.h"
#include "ParagraphSplitter.h"

#include <QFont>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <utility>

namespace {

// Up to this many colour changes go to the document at once, wherever they are.
constexpr size_t kFormatAtOnce = 2048;

// A paragraph this long keeps its layout data (keepLongLayouts).
constexpr qsizetype kLongParagraph = 4096;

QColor toQColor(quint32 colour)
{
    return QColor(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
}

quint32 toColourValue(const QTextCharFormat& format)
{
    if (format.foreground().style() == Qt::NoBrush)
        return 0;
    const QColor c = format.foreground().color();
    return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
}

} // namespace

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
    // Colours waiting for their lines are given as the lines come into view.
    connect(m_edit->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &PlainTextArticleSurface::syncVisible);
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

void PlainTextArticleSurface::setText(const QString& text)
{
    // The widget gives new text the current character format; plain black it is.
    QTextCursor cursor = m_edit->textCursor();
    cursor.clearSelection();
    m_edit->setTextCursor(cursor);
    m_edit->setCurrentCharFormat(QTextCharFormat());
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
    if (m_formatting)
        return;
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
    const qsizetype shift = addedArticle.size() - (to - from);
    auto map = [&](qsizetype p) { return p < from ? p : p >= to ? p + shift : from; };
    for (auto& [waitFrom, waitTo] : m_waiting) {
        waitFrom = map(waitFrom);
        waitTo = map(waitTo);
    }
    std::erase_if(m_waiting, [](const auto& range) { return range.first >= range.second; });
    unsettle(map, from, from + addedArticle.size());
    m_text.replace(from, to - from, addedArticle);
    m_colours.splice(from, to - from, readColours(position, position + added), addedArticle.size());
    keepLongLayouts(position, position + added);
    emit textEdited(from, to - from, addedArticle.size());
    emit textChanged();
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

void PlainTextArticleSurface::rebuild()
{
    if (!m_replacingAll) {
        // The document's colours are read back: they must all be there.
        while (!m_waiting.empty())
            syncRange(m_waiting.front().first, m_waiting.front().second);
    }
    m_waiting.clear();
    m_unsettled = {0, -1};
    if (m_replacingAll && m_replacement && m_replacementSoft) {
        // A new article cut into pieces: its document text was made from it.
        const QString documentText = m_edit->document()->toRawText();
        m_lines.reset(documentText, *m_replacementSoft);
        m_text = LineStartTable::articleText(documentText, *m_replacementSoft);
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
            m_text = *m_replacement;
            m_colours = ColourStore();
            return;
        }
    }
    const QString documentText = m_edit->document()->toPlainText();
    m_lines.reset(documentText);
    m_text = LineStartTable::articleText(documentText);
    m_colours = m_replacingAll ? ColourStore() : ColourStore(readColours(0, documentLength()));
}

ColourRuns PlainTextArticleSurface::readColours(qsizetype from, qsizetype to) const
{
    ColourRuns runs;
    if (from >= to)
        return runs;
    quint32 last = 0;
    auto add = [&](qsizetype docStart, qsizetype docEnd, quint32 colour) {
        const qsizetype start = m_lines.toArticle(docStart);
        const qsizetype end = m_lines.toArticle(docEnd);
        if (colour != 0 && start < end) {
            if (!runs.empty() && runs.back().start + runs.back().length == start
                && runs.back().colour == colour)
                runs.back().length += end - start;
            else
                runs.push_back({start, end - start, colour});
        }
    };
    for (QTextBlock block = m_edit->document()->findBlock(int(from));
         block.isValid() && block.position() < to; block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const qsizetype start = std::max<qsizetype>(from, fragment.position());
            const qsizetype end = std::min<qsizetype>(to, fragment.position() + fragment.length());
            if (start < end) {
                last = toColourValue(fragment.charFormat());
                add(start, end, last);
            }
        }
        // A line break takes the colour of the character before it (a soft one is none).
        const qsizetype separator = block.position() + block.length() - 1;
        if (separator >= from && separator < to)
            add(separator, separator + 1, last);
    }
    return runs;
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

void PlainTextArticleSurface::setColourRuns(const ColourRuns& runs)
{
    // Runs that are normalised already are taken without a copy.
    ColourRuns normalised;
    const bool ready = IsNormalisedColourRuns(runs, m_text.size());
    if (!ready)
        normalised = NormalisedColourRuns(runs, m_text.size());
    const ColourRuns& target = ready ? runs : normalised;
    const ColourRuns changes = ColourDifferences(m_colours.runs(), target);
    if (changes.empty())
        return;
    applyToDocument(changes);
    m_colours = ColourStore(target);
    emit coloursChanged(changes.front().start, changes.back().start + changes.back().length);
}

void PlainTextArticleSurface::setColourRunsIn(qsizetype from, qsizetype to, const ColourRuns& runs)
{
    from = std::clamp<qsizetype>(from, 0, m_text.size());
    to = std::clamp<qsizetype>(to, from, m_text.size());
    // The highlighter's runs lie in the stretch, normalised, nearly always: no copy then.
    const bool ready = IsNormalisedColourRuns(runs, to) && (runs.empty() || runs.front().start >= from);
    const ColourRuns cut = ready ? ColourRuns() : NormalisedColourRuns(ColourRunsIn(runs, from, to), to);
    const ColourRuns& target = ready ? runs : cut;
    if (m_colours.empty()) {
        // The store is made from the runs at once rather than spliced in.
        colourBlack(target, ColourStore(target));
        return;
    }
    thread_local ColourRuns shown;
    m_colours.runsIn(from, to, shown);
    const ColourDifferenceSpan span = MeasureColourDifferences(shown, target);
    if (span.runs == 0) {
        ColourStore::releaseScratch(shown);
        return;
    }
    if (span.runs <= kFormatAtOnce || !m_edit->isVisible()) {
        applyToDocument(ColourDifferences(shown, target));
    } else {
        // A "{" early in a long article recolours all of it after: only the view is
        // formatted now, and the list of every change is not worth making for the rest.
        applyAcrossView(span.from, span.to, shown, target);
    }
    ColourStore::releaseScratch(shown);
    m_colours.splice(from, to - from, target, to - from);
    emit coloursChanged(span.from, span.to);
}

void PlainTextArticleSurface::applyAcrossView(qsizetype from, qsizetype to, const ColourRuns& shown,
                                              const ColourRuns& target)
{
    const auto [viewFrom, viewTo] = visibleRange();
    const qsizetype nowFrom = std::max(from, viewFrom);
    const qsizetype nowTo = std::min(to, viewTo);
    if (nowFrom < nowTo)
        formatDocument(ColourDifferences(ColourRunsIn(shown, nowFrom, nowTo), ColourRunsIn(target, nowFrom, nowTo)));
    // What lies before and after the view waits; a stretch that turns out alike there
    // costs a comparison when it comes into view.
    if (from < viewFrom)
        wait(from, std::min(to, viewFrom));
    if (to > viewTo)
        wait(std::max(from, viewTo), to);
}

void PlainTextArticleSurface::setColoursOnBlack(const ColourRuns& runs, ColourStore store)
{
    if (!m_colours.empty() || !IsNormalisedColourRuns(runs, m_text.size())) {
        setColourRuns(runs);
        return;
    }
    colourBlack(runs, std::move(store));
}

void PlainTextArticleSurface::colourBlack(const ColourRuns& runs, ColourStore store)
{
    if (runs.empty())
        return;
    applyToDocument(runs);
    m_colours = std::move(store);
    emit coloursChanged(runs.front().start, runs.back().start + runs.back().length);
}

void PlainTextArticleSurface::applyToDocument(const ColourRuns& changes)
{
    if (changes.empty())
        return;
    // A few changes cost nothing worth saving; a hidden editor has no view to go by.
    if (changes.size() <= kFormatAtOnce || !m_edit->isVisible()) {
        formatDocument(changes);
        return;
    }
    const auto [viewFrom, viewTo] = visibleRange();
    ColourRuns now;
    qsizetype laterFrom = -1;
    qsizetype laterTo = -1;
    for (const ColourRun& run : changes) {
        const qsizetype start = std::max(run.start, viewFrom);
        const qsizetype end = std::min(run.start + run.length, viewTo);
        if (start < end)
            now.push_back({start, end - start, run.colour});
        if (run.start < viewFrom || run.start + run.length > viewTo) {
            if (laterFrom < 0)
                laterFrom = run.start;
            laterTo = run.start + run.length;
        }
    }
    formatDocument(now);
    if (laterFrom >= 0) {
        // What lies both before and after the view waits as two stretches.
        if (laterFrom < viewFrom && laterTo > viewTo) {
            wait(laterFrom, viewFrom);
            wait(viewTo, laterTo);
        } else {
            wait(laterFrom, laterTo);
        }
    }
}

void PlainTextArticleSurface::wait(qsizetype from, qsizetype to)
{
    if (from >= to)
        return;
    auto it = std::lower_bound(m_waiting.begin(), m_waiting.end(), std::make_pair(from, to));
    it = m_waiting.insert(it, {from, to});
    // Join overlapping or touching neighbours.
    std::vector<std::pair<qsizetype, qsizetype>> joined;
    for (const auto& range : m_waiting) {
        if (!joined.empty() && range.first <= joined.back().second)
            joined.back().second = std::max(joined.back().second, range.second);
        else
            joined.push_back(range);
    }
    // Many small stretches cost more to keep than to bring up to date in one.
    while (joined.size() > 16) {
        size_t closest = 0;
        for (size_t k = 1; k + 1 < joined.size(); ++k)
            if (joined[k + 1].first - joined[k].second < joined[closest + 1].first - joined[closest].second)
                closest = k;
        joined[closest].second = joined[closest + 1].second;
        joined.erase(joined.begin() + qsizetype(closest) + 1);
    }
    m_waiting = std::move(joined);
}

std::pair<qsizetype, qsizetype> PlainTextArticleSurface::visibleRange() const
{
    const auto [from, to] = m_edit->visibleDocumentRange();
    return {toArticle(from), toArticle(to)};
}

void PlainTextArticleSurface::syncVisible()
{
    if (m_waiting.empty())
        return;
    const auto [from, to] = visibleRange();
    syncRange(from, to);
}

void PlainTextArticleSurface::prepareEdit()
{
    if (m_waiting.empty())
        return;
    const qsizetype start = selStart();
    syncRange(start - 1, start + selLength() + 1);
}

void PlainTextArticleSurface::syncRange(qsizetype from, qsizetype to)
{
    from = std::max<qsizetype>(from, 0);
    to = std::min(to, m_text.size());
    std::vector<std::pair<qsizetype, qsizetype>> rest;
    ColourRuns changes;
    for (const auto& [waitFrom, waitTo] : m_waiting) {
        const qsizetype start = std::max(waitFrom, from);
        const qsizetype end = std::min(waitTo, to);
        if (start >= end) {
            rest.push_back({waitFrom, waitTo});
            continue;
        }
        if (waitFrom < start)
            rest.push_back({waitFrom, start});
        if (end < waitTo)
            rest.push_back({end, waitTo});
        const ColourRuns shown = readColours(toDocument(start), toDocument(end));
        for (const ColourRun& change : ColourDifferences(ColourRunsIn(shown, start, end),
                                                         m_colours.runsIn(start, end)))
            changes.push_back(change);
    }
    m_waiting = std::move(rest);
    formatDocument(changes);
}

void PlainTextArticleSurface::formatDocument(const ColourRuns& changes)
{
    if (changes.empty())
        return;
    QTextDocument* document = m_edit->document();
    const bool modified = document->isModified();
    m_formatting = true;
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (const ColourRun& run : changes) {
        const qsizetype from = toDocument(run.start);
        const qsizetype to = toDocument(run.start + run.length);
        if (from >= to)
            continue;
        cursor.setPosition(int(from));
        cursor.setPosition(int(to), QTextCursor::KeepAnchor);
        // The article's text is all plain, so a format of the colour alone replaces
        // the old one; setting is cheaper than merging fragment by fragment.
        QTextCharFormat format;
        format.setForeground(toQColor(run.colour));
        cursor.setCharFormat(format);
    }
    cursor.endEditBlock();
    m_formatting = false;
    document->setModified(modified);
}

void PlainTextArticleSurface::setSelectionColour(quint32 colour)
{
    QTextCharFormat format;
    format.setForeground(toQColor(colour));
    format.setFontWeight(QFont::Normal);
    format.setFontItalic(false);
    format.setFontUnderline(false);
    format.setFontStrikeOut(false);
    QTextCursor cursor = m_edit->textCursor();
    if (!cursor.hasSelection()) {
        m_edit->mergeCurrentCharFormat(format);
        return;
    }
    const bool modified = m_edit->document()->isModified();
    m_formatting = true;
    cursor.mergeCharFormat(format);
    m_formatting = false;
    m_edit->document()->setModified(modified);
    const qsizetype start = selStart();
    const qsizetype length = selLength();
    m_colours.splice(start, length, colour == 0 ? ColourRuns() : ColourRuns{{start, length, colour}},
                     length);
    emit coloursChanged(start, start + length);
}

// The widget paints only from the event loop, and nothing the surface does while the lock
// is held lets the loop run, so the lock needs no more than its count. Switching updates
// off and on would repaint the whole editor at every release.
void PlainTextArticleSurface::beginUpdate()
{
    ++m_updateDepth;
}

void PlainTextArticleSurface::endUpdate()
{
    if (m_updateDepth > 0)
        --m_updateDepth;
}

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

void PlainTextArticleSurface::copy()
{
    if (selLength() > 0)
        m_clipboard.setText(QString(selectedText()).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

void PlainTextArticleSurface::cut()
{
    if (selLength() == 0)
        return;
    copy();
    replaceSelection(QString());
}

void PlainTextArticleSurface::paste()
{
    const QString text = fitToLimit(m_clipboard.text());
    if (!text.isEmpty())
        replaceSelection(text);
}

void PlainTextArticleSurface::setFocus() { m_edit->setFocus(); }

qsizetype PlainTextArticleSurface::roomForInput() const
{
    return std::max<qsizetype>(0, m_limit - (textLength() - selLength()));
}

QString PlainTextArticleSurface::fitToLimit(const QString& text) const
{
    // Keeps whole characters and whole line breaks while they fit.
    qsizetype room = roomForInput();
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar ch = text[i];
        const bool crlf = ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
        const qsizetype width =
            (ch == u'\r' || ch == u'\n' || ch == QChar::ParagraphSeparator) ? 2 : 1;
        if (width > room)
            break;
        room -= width;
        i += crlf ? 2 : 1;
    }
    return i == text.size() ? text : text.left(i);
}
