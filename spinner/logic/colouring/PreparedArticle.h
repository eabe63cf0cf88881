#pragma once

#include "ColourStore.h"
#include "GapView.h"
#include "IncrementalHighlighter.h"
#include "SharedText.h"
#include "TokenHighlighter.h"
#include "UniqueContentTally.h"

#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <thread>

// What opening an article needs of its text alone, worked out on another thread while the
// editor takes the text in (which keeps one core busy for seconds on a large article): the
// whole highlight pass over the text all black, the unique-content count and the pieces of
// the first undo snapshot. The thread takes the parts in that order; help() lets the
// caller do the last ones itself once it is free, rather than wait for them.
class PreparedArticle {
public:
    struct Colouring {
        // Knows the text: the next pass costs only what is edited.
        std::unique_ptr<IncrementalHighlighter> highlighter;
        // The colours of the pass over the text all black, as the editor keeps them, and the
        // stretch [from, to) they reach over. The pass's own list of runs is not kept: it
        // holds the colours again, several times the store's size on a large article.
        ColourStore store;
        qsizetype from = 0;
        qsizetype to = 0;
    };

    // Starts the work at once; text is shared, not copied. Without a palette neither the
    // colours nor the count are worked out.
    PreparedArticle(const QString& text, std::optional<QStringList> palette);
    // Waits for the work to end.
    ~PreparedArticle();
    PreparedArticle(const PreparedArticle&) = delete;
    PreparedArticle& operator=(const PreparedArticle&) = delete;

    // Whether the results are those for text.
    bool isFor(GapView text) const;
    // Whether an edit that put added characters at position, leaving the editor holding
    // text, leaves the results of no use. The editor takes a new text in more than one
    // step, each replacing everything; only the last one counts.
    bool outlivedBy(qsizetype position, qsizetype added, GapView text) const
    {
        return !(position == 0 && added == text.size()) && !isFor(text);
    }
    const std::optional<QStringList>& palette() const { return m_palette; }

    // Does the parts the other thread has not begun yet here, the last first.
    void help();
    // Each waits for its part, or does it here if it is not begun; once only. The colours
    // and the count need a palette. Nothing when the work failed (out of memory).
    std::optional<Colouring> takeColouring();
    // Knows the text: the next reading costs only what is edited.
    std::optional<UniqueContentTally> takeTally();
    std::optional<SharedText> takeSnapshotText();

private:
    enum Part { ColourPass, Count, SnapshotText, PartCount };

    // Whether the calling thread is the first to claim part (each is done once).
    bool claim(Part part);
    void make(Part part);

    QString m_text;
    std::optional<QStringList> m_palette;
    std::array<std::atomic<bool>, PartCount> m_claimed{};
    std::promise<Colouring> m_colouringMade;
    std::promise<UniqueContentTally> m_tallyMade;
    std::promise<SharedText> m_snapshotTextMade;
    std::future<Colouring> m_colouring;
    std::future<UniqueContentTally> m_tally;
    std::future<SharedText> m_snapshotText;
    std::thread m_worker;
};
