#include "PreparedArticle.h"

#include <system_error>

namespace {

// Sets promise to what make gives, or to the failure.
template <typename T, typename F>
void fulfil(std::promise<T>& promise, F make)
{
    try {
        promise.set_value(make());
    } catch (...) {
        // The editor then works it out itself, as without preparation.
        promise.set_exception(std::current_exception());
    }
}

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

PreparedArticle::PreparedArticle(const QString& text, std::optional<QStringList> palette)
    : m_text(text),
      m_palette(std::move(palette)),
      m_colouring(m_colouringMade.get_future()),
      m_tally(m_tallyMade.get_future()),
      m_snapshotText(m_snapshotTextMade.get_future())
{
    if (!m_palette) {
        m_claimed[ColourPass] = true;
        m_claimed[Count] = true;
    }
    try {
        m_worker = std::thread([this] {
            for (Part part : {ColourPass, Count, SnapshotText})
                if (claim(part))
                    make(part);
        });
    } catch (const std::system_error&) {
        // No thread to be had: help() does it all.
    }
}

PreparedArticle::~PreparedArticle()
{
    if (m_worker.joinable())
        m_worker.join();
}

bool PreparedArticle::claim(Part part)
{
    return !m_claimed[part].exchange(true);
}

void PreparedArticle::make(Part part)
{
    switch (part) {
    case ColourPass: {
        const auto pass = [this] {
            fulfil(m_colouringMade, [this] {
                Colouring colouring;
                colouring.highlighter = std::make_unique<IncrementalHighlighter>(*m_palette);
                // The runs go into the store as the pass makes them.
                colouring.store = ColourStore::fromRuns([&](const ColourStore::RunSink& sink) {
                    colouring.highlighter->highlightBlack(m_text, [&](const ColourRuns& runs) {
                        if (colouring.to == 0) // the first runs given: none is empty
                            colouring.from = runs.front().start;
                        colouring.to = runs.back().start + runs.back().length;
                        sink(runs);
                    });
                });
                return colouring;
            });
        };
        // On a thread of its own, which gives back the pass's working memory (kept per
        // thread) as soon as it ends.
        try {
            std::thread(pass).join();
        } catch (const std::system_error&) {
            pass();
        }
        break;
    }
    case Count:
        fulfil(m_tallyMade, [this] {
            UniqueContentTally tally;
            tally.percent(m_text);
            return tally;
        });
        break;
    case SnapshotText:
        fulfil(m_snapshotTextMade, [this] {
            SharedText pieces;
            pieces.assignPacked(m_text);
            return pieces;
        });
        break;
    case PartCount:
        break;
    }
}

void PreparedArticle::help()
{
    for (Part part : {SnapshotText, Count, ColourPass})
        if (claim(part))
            make(part);
}

bool PreparedArticle::isFor(GapView text) const
{
    // The editor keeps the very string it was given, so comparing the characters is rare.
    return text.size() == m_text.size()
        && ((text.tail().isEmpty() && text.head().data() == m_text.constData()) || text.equals(m_text));
}

std::optional<PreparedArticle::Colouring> PreparedArticle::takeColouring()
{
    if (!m_palette)
        return std::nullopt;
    if (claim(ColourPass))
        make(ColourPass);
    return resultOf(m_colouring);
}

std::optional<UniqueContentTally> PreparedArticle::takeTally()
{
    if (!m_palette)
        return std::nullopt;
    if (claim(Count))
        make(Count);
    return resultOf(m_tally);
}

std::optional<SharedText> PreparedArticle::takeSnapshotText()
{
    if (claim(SnapshotText))
        make(SnapshotText);
    return resultOf(m_snapshotText);
}
