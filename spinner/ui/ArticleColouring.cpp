#include "ArticleColouring.h"

#include "ArticleSurface.h"

ArticleColouring::ArticleColouring(ArticleSurface& surface) : m_surface(surface)
{
    connect(&surface, &ArticleSurface::textEdited, this,
            [this](qsizetype position, qsizetype removed, qsizetype added) {
                if (m_highlighter)
                    m_highlighter->noteEdit(position, removed, added);
                m_tally.noteEdit(position, removed, added);
            });
    connect(&surface, &ArticleSurface::coloursChanged, this, [this](qsizetype from, qsizetype to) {
        if (m_highlighter && !m_applying)
            m_highlighter->noteRecolour(from, to);
    });
}

ArticleColouring::~ArticleColouring() = default;

void ArticleColouring::highlight(const QStringList& palette)
{
    if (!m_highlighter || palette != m_palette) {
        m_palette = palette;
        m_highlighter = std::make_unique<IncrementalHighlighter>(palette);
    }
    const TokenStretch stretch = m_highlighter->highlight(m_surface.text(), m_surface.colourStore());
    if (stretch.from >= stretch.to)
        return;
    m_applying = true;
    m_surface.setColourRunsIn(stretch.from, stretch.to, stretch.runs);
    m_applying = false;
}

float ArticleColouring::percent() { return m_tally.percent(m_surface.text()); }
