#include "PreparedArticle.h"

PreparedArticle::PreparedArticle(const QString& text, std::optional<QStringList> palette)
    : m_text(text),
      m_palette(std::move(palette)),
      m_colouring(m_colouringMade.get_future()),
      m_snapshotText(m_snapshotTextMade.get_future())
{
    // The colours first: they are taken first.
    m_worker = std::thread([this] {
        if (m_palette) {
            // On a thread of its own, which gives back the pass's working memory (kept per
            // thread) before the pieces are made.
            std::thread([this] {
                try {
                    Colouring colouring;
                    colouring.highlighter = std::make_unique<IncrementalHighlighter>(*m_palette);
                    colouring.stretch = colouring.highlighter->highlight(m_text, ColourStore());
                    colouring.store = ColourStore(colouring.stretch.runs);
                    colouring.tally.percent(m_text);
                    m_colouringMade.set_value(std::move(colouring));
                } catch (...) {
                    // The editor then works it out itself, as without preparation.
                    m_colouringMade.set_exception(std::current_exception());
                }
            }).join();
        }
        try {
            SharedText pieces;
            pieces.assign(m_text);
            m_snapshotTextMade.set_value(std::move(pieces));
        } catch (...) {
            m_snapshotTextMade.set_exception(std::current_exception());
        }
    });
}

PreparedArticle::~PreparedArticle()
{
    m_worker.join();
}

bool PreparedArticle::isFor(const QString& text) const
{
    // The editor keeps the very string it was given, so comparing the characters is rare.
    return text.size() == m_text.size() && (text.constData() == m_text.constData() || text == m_text);
}

namespace {

template <typename T>
std::optional<T> resultOf(std::future<T>& made)
{
    try {
        return made.get();
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

std::optional<PreparedArticle::Colouring> PreparedArticle::takeColouring()
{
    return resultOf(m_colouring);
}

std::optional<SharedText> PreparedArticle::takeSnapshotText()
{
    return resultOf(m_snapshotText);
}
