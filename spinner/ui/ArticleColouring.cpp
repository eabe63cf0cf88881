#include "ArticleColouring.h"

#include "ArticleSurface.h"
#include "PreparedArticle.h"

ArticleColouring::ArticleColouring(ArticleSurface& surface) : m_surface(surface)
{
    connect(&surface, &ArticleSurface::textEdited, this,
            [this](qsizetype position, qsizetype removed, qsizetype added) {
                if (m_highlighter)
                    m_highlighter->noteEdit(position, removed, added);
                m_tally.noteEdit(position, removed, added);
                // Its share of the text would make the next edit copy it.
                if (m_prepared && m_prepared->outlivedBy(position, added, m_surface.textView()))
                    m_prepared.reset();
            });
    connect(&surface, &ArticleSurface::coloursChanged, this, [this](qsizetype from, qsizetype to) {
        if (m_highlighter && !m_applying)
            m_highlighter->noteRecolour(from, to);
    });
    connect(&surface, &ArticleSurface::coloursAdopted, this, &ArticleColouring::adopted);
}

ArticleColouring::~ArticleColouring() = default;

void ArticleColouring::prepareWholePass(std::shared_ptr<PreparedArticle> prepared)
{
    m_prepared = prepared && prepared->palette() ? std::move(prepared) : nullptr;
}

void ArticleColouring::highlight(const QStringList& palette)
{
    m_tookPrepared = false;
    if (m_prepared && takePrepared(palette))
        return;
    if (!m_highlighter || palette != m_palette) {
        m_palette = palette;
        m_highlighter = std::make_unique<IncrementalHighlighter>(palette);
    }
    TokenRecolouring recolouring = m_highlighter->recolour(m_surface.textView(), m_surface.colourStore());
    if (recolouring.shiftSteps != 0) {
        m_applying = true;
        const bool turned = m_surface.shiftColourDepths(recolouring.shiftFrom, recolouring.shiftTo,
                                                        recolouring.shiftSteps, m_highlighter->depthColours());
        m_applying = false;
        if (!turned) {
            // The store was asked before: it cannot refuse now. Should it, the whole pass.
            m_highlighter->forget();
            apply(m_highlighter->highlight(m_surface.textView(), m_surface.colourStore()));
            return;
        }
    }
    for (TokenStretch& stretch : recolouring.stretches)
        apply(std::move(stretch));
}

bool ArticleColouring::takePrepared(const QStringList& palette)
{
    const std::shared_ptr<PreparedArticle> prepared = std::move(m_prepared);
    // The prepared pass went over black: any colour given since would change it.
    if (!m_surface.colourStore().empty() || *prepared->palette() != palette
        || !prepared->isFor(m_surface.textView()))
        return false;
    std::optional<PreparedArticle::Colouring> result = prepared->takeColouring();
    if (!result)
        return false;
    m_palette = palette;
    m_highlighter = std::move(result->highlighter);
    // Without a count the next reading counts the whole text.
    std::optional<UniqueContentTally> tally = prepared->takeTally();
    m_tally = tally ? std::move(*tally) : UniqueContentTally();
    m_applying = true;
    m_surface.setColoursOnBlack(std::move(result->store), result->from, result->to);
    m_applying = false;
    m_tookPrepared = true;
    return true;
}

void ArticleColouring::apply(TokenStretch stretch)
{
    if (stretch.from >= stretch.to)
        return;
    m_applying = true;
    m_surface.setColourRunsIn(stretch.from, stretch.to, stretch.runs, stretch.changes ? &*stretch.changes : nullptr);
    m_applying = false;
    m_highlighter->recycle(std::move(stretch.runs));
}

void ArticleColouring::adopted(const ColourStore& before, qsizetype from, qsizetype to)
{
    if (!m_highlighter)
        return;
    if (m_prepared) {
        m_highlighter->noteRecolour(from, to);
        return;
    }
    // What the pass makes of the colours before: where the snapshot agrees with it (a
    // brace's turn given back, block for block), a pass over the snapshot's colours would
    // give the same, since only a stretch a pass leaves as it finds it can differ.
    const TokenRecolouring recolouring = m_highlighter->recolour(m_surface.textView(), before);
    ColourStore expected = before;
    if (recolouring.shiftSteps != 0
        && !expected.shiftDepths(recolouring.shiftFrom, recolouring.shiftTo, recolouring.shiftSteps,
                                 m_highlighter->depthColours())) {
        m_highlighter->forget();
        return;
    }
    for (const TokenStretch& stretch : recolouring.stretches)
        if (stretch.from < stretch.to)
            expected.splice(stretch.from, stretch.to - stretch.from, stretch.runs, stretch.to - stretch.from);
    const qsizetype length = m_surface.textLength();
    const auto [differFrom, differTo] = m_surface.colourStore().differingStretch(expected, length, length);
    if (differFrom < differTo)
        m_highlighter->noteRecolour(differFrom, differTo);
}

float ArticleColouring::percent() { return m_tally.percent(m_surface.textView()); }
