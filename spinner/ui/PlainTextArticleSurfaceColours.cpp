// The surface's colours: the colour store of the article is what the editor paints, so a
// recolouring changes no character format and lays out no line again; only the lines in
// view that it reaches are painted anew.
#include "PlainTextArticleSurface.h"

#include "ArticleEdit.h"
#include "ColourDiff.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

ColourRuns PlainTextArticleSurface::documentColours(qsizetype from, qsizetype to) const
{
    ColourRuns runs;
    const qsizetype start = toArticle(from);
    const qsizetype end = toArticle(to);
    if (start >= end)
        return runs;
    thread_local ColourRuns stored;
    m_colours.runsIn(start, end, stored);
    for (const ColourRun& run : stored) {
        const qsizetype runFrom = toDocument(std::max(run.start, start));
        const qsizetype runTo = toDocument(std::min(run.start + run.length, end));
        if (runFrom < runTo)
            runs.push_back({runFrom, runTo - runFrom, run.colour});
    }
    ColourStore::releaseScratch(stored);
    return runs;
}

void PlainTextArticleSurface::showColours(qsizetype from, qsizetype to)
{
    if (from < to && m_edit->isVisible())
        m_edit->repaintDocumentRange(int(toDocument(from)), int(toDocument(to)));
}

void PlainTextArticleSurface::setColourRuns(const ColourRuns& runs)
{
    // Runs that are normalised already are taken without a copy.
    ColourRuns normalised;
    const bool ready = IsNormalisedColourRuns(runs, m_text.size());
    if (!ready)
        normalised = NormalisedColourRuns(runs, m_text.size());
    const ColourRuns& target = ready ? runs : normalised;
    const ColourDifferenceSpan span = MeasureColourDifferences(m_colours.runs(), target);
    if (span.runs == 0)
        return;
    m_colours = ColourStore(target);
    showColours(span.from, span.to);
    emit coloursChanged(span.from, span.to);
}

void PlainTextArticleSurface::setColourRunsIn(qsizetype from, qsizetype to, const ColourRuns& runs,
                                              const ColourDifferenceSpan* measured)
{
    from = std::clamp<qsizetype>(from, 0, m_text.size());
    to = std::clamp<qsizetype>(to, from, m_text.size());
    // The highlighter's runs lie in the stretch, normalised, nearly always: no copy then.
    const bool ready = IsNormalisedColourRuns(runs, to) && (runs.empty() || runs.front().start >= from);
    const ColourRuns cut = ready ? ColourRuns() : NormalisedColourRuns(ColourRunsIn(runs, from, to), to);
    const ColourRuns& target = ready ? runs : cut;
    if (m_colours.empty()) {
        // The store is made from the runs at once rather than spliced in.
        if (!target.empty())
            colourBlack(ColourStore(target), target.front().start, target.back().start + target.back().length);
        return;
    }
    // The colours now are read only where they differ, when the caller measured that.
    const ColourDifferenceSpan span = measured && ready ? *measured : [&] {
        thread_local ColourRuns shown;
        m_colours.runsIn(from, to, shown);
        const ColourDifferenceSpan measuredHere = MeasureColourDifferences(shown, target);
        ColourStore::releaseScratch(shown);
        return measuredHere;
    }();
    if (span.runs == 0)
        return;
    m_colours.splice(from, to - from, target, to - from, true);
    showColours(span.from, span.to);
    emit coloursChanged(span.from, span.to);
}

bool PlainTextArticleSurface::shiftColourDepths(qsizetype from, qsizetype to, qint32 steps,
                                                const std::vector<quint32>& depthColours)
{
    if (from < 0 || to > m_text.size() || !m_colours.shiftDepths(from, to, steps, depthColours))
        return false;
    showColours(from, to);
    emit coloursChanged(from, to);
    return true;
}

void PlainTextArticleSurface::setColoursOnBlack(ColourStore store, qsizetype from, qsizetype to)
{
    if (!m_colours.empty()) {
        setColourRuns(store.runs());
        return;
    }
    colourBlack(std::move(store), from, to);
}

void PlainTextArticleSurface::adoptColours(const ColourStore& store, qsizetype from, qsizetype to)
{
    from = std::clamp<qsizetype>(from, 0, m_text.size());
    to = std::clamp<qsizetype>(to, from, m_text.size());
    const ColourStore before = std::exchange(m_colours, store);
    showColours(from, to);
    emit coloursAdopted(before, from, to);
}

void PlainTextArticleSurface::colourBlack(ColourStore store, qsizetype from, qsizetype to)
{
    if (store.empty())
        return;
    m_colours = std::move(store);
    showColours(from, to);
    emit coloursChanged(from, to);
}

void PlainTextArticleSurface::setSelectionColour(quint32 colour)
{
    const QTextCursor cursor = m_edit->textCursor();
    if (!cursor.hasSelection()) {
        // Text typed here next takes the colour.
        m_typingColour = std::pair{qsizetype(cursor.position()), colour};
        return;
    }
    const qsizetype start = selStart();
    const qsizetype length = selLength();
    m_colours.splice(start, length, colour == 0 ? ColourRuns() : ColourRuns{{start, length, colour}},
                     length);
    showColours(start, start + length);
    emit coloursChanged(start, start + length);
}

quint32 PlainTextArticleSurface::colourOfDocumentCharacter(qsizetype position) const
{
    if (position < 0 || position >= documentLength())
        return 0;
    // A separator's article position is its CR, which has the colour of the character
    // before the break; a soft separator has none of its own and goes by the character
    // before it.
    qsizetype at = toArticle(position);
    if (at >= m_text.size() || (position > 0 && toArticle(position + 1) == at))
        --at;
    return at < 0 ? 0 : m_colours.colourAt(at);
}

void PlainTextArticleSurface::prepareEdit()
{
    // Text put in at the cursor takes the colour of the character before it, or at the start
    // of a line that holds text, of the character after it, or the colour chosen for typing
    // there; with a selection, the end the cursor is at decides.
    const QTextCursor cursor = m_edit->textCursor();
    const qsizetype position = cursor.position();
    if (m_typingColour && m_typingColour->first == position && !cursor.hasSelection()) {
        m_inputColour = m_typingColour->second;
        return;
    }
    const QTextBlock block = cursor.block();
    const bool atTextStart = position == block.position() && block.length() > 1;
    m_inputColour = colourOfDocumentCharacter(atTextStart ? position : position - 1);
}

quint32 PlainTextArticleSurface::takeInputColour(qsizetype from, qsizetype to, qsizetype documentPosition)
{
    if (const std::optional<quint32> prepared = std::exchange(m_inputColour, std::nullopt)) {
        m_typingColour.reset();
        return *prepared;
    }
    // An edit from elsewhere goes by the characters around it, as they were.
    const QTextBlock block = m_edit->document()->findBlock(int(documentPosition));
    const bool atLineStart = block.isValid() && block.position() == documentPosition;
    if (atLineStart && to < m_text.size() && m_text.view().at(to) != u'\r')
        return m_colours.colourAt(to);
    return from > 0 ? m_colours.colourAt(from - 1) : 0;
}
