#include "ArticleUndoEditor.h"

#include "ArticleSurface.h"
#include "PreparedArticle.h"
#include "TextDifference.h"

ArticleUndoEditor::ArticleUndoEditor(ArticleSurface& surface) : m_surface(surface)
{
    m_edits = QObject::connect(&surface, &ArticleSurface::textEdited, &surface,
                               [this](qsizetype position, qsizetype removed, qsizetype added) {
                                   m_tracker.noteTextEdit(position, removed, added);
                                   m_openedPieces.reset(); // no longer the text shown
                                   if (m_prepared && m_prepared->outlivedBy(position, added, m_surface.textView()))
                                       m_prepared.reset();
                                   if (m_sinceMarkerCheck)
                                       m_sinceMarkerCheck->noteTextEdit(position, removed, added);
                               });
    m_recolours = QObject::connect(&surface, &ArticleSurface::coloursChanged, &surface,
                                   [this](qsizetype from, qsizetype to) { m_tracker.noteRecolour(from, to); });
}

ArticleUndoEditor::~ArticleUndoEditor()
{
    QObject::disconnect(m_edits);
    QObject::disconnect(m_recolours);
}

void ArticleUndoEditor::prepareSnapshot(std::shared_ptr<PreparedArticle> prepared)
{
    m_prepared = std::move(prepared);
}

bool ArticleUndoEditor::saveContent(SnapshotContent& into)
{
    const GapView text = m_surface.textView();
    if (const std::shared_ptr<PreparedArticle> prepared = std::exchange(m_prepared, nullptr);
        prepared && prepared->isFor(text)) {
        if (std::optional<SharedText> pieces = prepared->takeSnapshotText()) {
            m_openedPieces = *pieces;
            m_tracker.save(into, *pieces, m_surface.colourStore());
            return true;
        }
    }
    m_openedPieces.reset();
    m_tracker.save(into, text, m_surface.colourStore());
    return true;
}

bool ArticleUndoEditor::loadContent(const SnapshotContent& from)
{
    const TextDifference diff = m_tracker.differenceTo(from, m_surface.textView());
    const qsizetype changed = diff.removed + diff.inserted.size();
    const qsizetype length = m_surface.textLength() - diff.removed + diff.inserted.size();
    if (changed >= kAnewFrom && changed * 8 > length) {
        // The editor replaces text in place at a cost many times that of taking a whole
        // text in, per character: most of an article (all of it, from or to a slot never
        // written) comes back as a new text, its colours with it.
        if (diff.removed == m_surface.textLength()) {
            m_surface.setText(diff.inserted);
        } else {
            QString text = m_surface.text();
            text.replace(diff.start, diff.removed, diff.inserted);
            m_surface.setText(text);
        }
        m_surface.setColourRuns(from.colours());
    } else {
        if (changed > 0) {
            m_surface.setSelStart(diff.start);
            m_surface.setSelLength(diff.removed);
            m_surface.replaceSelection(diff.inserted);
        }
        applyColours(from);
    }
    const bool loaded = m_tracker.shows(from, m_surface.textView());
    if (loaded)
        m_tracker.matched(from);
    else
        m_tracker.forget();
    return loaded;
}

void ArticleUndoEditor::applyColours(const SnapshotContent& from)
{
    if (const auto stretch = m_tracker.colourStretch(from, m_surface.textLength())) {
        const auto [first, last] = *stretch;
        const ColourStore& store = *from.sharedColours().store();
        // A long stretch (the colours a brace turned, all the way to the end) is not read
        // out as runs: the snapshot's store, which agrees outside it, is taken whole.
        if (last - first > kAdoptedFrom)
            m_surface.adoptColours(store, first, last);
        else
            m_surface.setColourRunsIn(first, last, store.runsIn(first, last));
    } else {
        m_surface.setColourRuns(from.colours());
    }
}

bool ArticleUndoEditor::shows(const SnapshotContent& content) const
{
    return m_tracker.shows(content, m_surface.textView());
}

int ArticleUndoEditor::firstVisibleLine() const { return m_surface.firstVisibleLine(); }

void ArticleUndoEditor::scrollLines(int lines)
{
    if (lines != 0)
        m_surface.scrollLines(lines);
}

qsizetype ArticleUndoEditor::selStart() const { return m_surface.selStart(); }

qsizetype ArticleUndoEditor::selLength() const { return m_surface.selLength(); }

void ArticleUndoEditor::setSelStart(qsizetype position) { m_surface.setSelStart(position); }

void ArticleUndoEditor::setSelLength(qsizetype length) { m_surface.setSelLength(length); }

void ArticleUndoEditor::beginUpdate() { m_surface.beginUpdate(); }

void ArticleUndoEditor::endUpdate() { m_surface.endUpdate(); }

bool ArticleUndoEditor::showsSnapshotMarker()
{
    const QString marker = QString::fromLatin1(SnapshotContent::Marker);
    const GapView text = m_surface.textView();
    GapView looked = text;
    if (m_sinceMarkerCheck) {
        // A marker found now must overlap the edited stretch.
        const ArticleChange& c = *m_sinceMarkerCheck;
        const qsizetype from = std::max<qsizetype>(0, c.textChanged ? c.from - marker.size() + 1 : 0);
        const qsizetype to = std::min(text.size(), c.textChanged ? c.to + marker.size() - 1 : 0);
        looked = looked.sliced(from, std::max<qsizetype>(0, to - from));
    }
    const bool shows = looked.contains(marker);
    if (shows)
        m_sinceMarkerCheck.reset();
    else
        m_sinceMarkerCheck.emplace();
    return shows;
}
