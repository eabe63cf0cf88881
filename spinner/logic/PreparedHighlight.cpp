#include "PreparedHighlight.h"

PreparedHighlight::PreparedHighlight(const QString& text, const QStringList& palette)
    : m_text(text), m_palette(palette)
{
    m_result = std::async(std::launch::async, [text, palette] {
        Result result;
        result.highlighter = std::make_unique<IncrementalHighlighter>(palette);
        result.stretch = result.highlighter->highlight(text, ColourStore());
        result.store = ColourStore(result.stretch.runs);
        result.tally.percent(text);
        return result;
    });
}

PreparedHighlight::~PreparedHighlight()
{
    if (m_result.valid())
        m_result.wait();
}

bool PreparedHighlight::isFor(const QString& text) const
{
    // The surface keeps the very string it was given, so comparing the characters is rare.
    return text.size() == m_text.size() && (text.constData() == m_text.constData() || text == m_text);
}

PreparedHighlight::Result PreparedHighlight::take()
{
    return m_result.get();
}
