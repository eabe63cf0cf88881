#pragma once

#include "ColourStore.h"
#include "IncrementalHighlighter.h"
#include "SharedText.h"
#include "TokenHighlighter.h"
#include "UniqueContentTally.h"

#include <QString>
#include <QStringList>

#include <future>
#include <memory>
#include <optional>
#include <thread>

// What opening an article needs of its text alone, worked out on another thread while the
// editor takes the text in (which keeps one core busy for seconds on a large article): the
// whole highlight pass over the text all black and the unique-content count, then the
// pieces of the first undo snapshot.
class PreparedArticle {
public:
    struct Colouring {
        // Both know the text: the next pass and the next reading cost only what is edited.
        std::unique_ptr<IncrementalHighlighter> highlighter;
        UniqueContentTally tally;
        // The pass over the text all black, as highlighter->highlight gave it, and its runs
        // as the editor keeps them.
        TokenStretch stretch;
        ColourStore store;
    };

    // Starts the work at once; text is shared, not copied. Without a palette no colours
    // are worked out.
    PreparedArticle(const QString& text, std::optional<QStringList> palette);
    // Waits for the work to end.
    ~PreparedArticle();
    PreparedArticle(const PreparedArticle&) = delete;
    PreparedArticle& operator=(const PreparedArticle&) = delete;

    // Whether the results are those for text.
    bool isFor(const QString& text) const;
    // Whether an edit that put added characters at position, leaving the editor holding
    // text, leaves the results of no use. The editor takes a new text in more than one
    // step, each replacing everything; only the last one counts.
    bool outlivedBy(qsizetype position, qsizetype added, const QString& text) const
    {
        return !(position == 0 && added == text.size()) && !isFor(text);
    }
    const std::optional<QStringList>& palette() const { return m_palette; }
    // Each waits for its result; once only. takeColouring needs a palette. Nothing when the
    // work failed (out of memory).
    std::optional<Colouring> takeColouring();
    std::optional<SharedText> takeSnapshotText();

private:
    QString m_text;
    std::optional<QStringList> m_palette;
    std::promise<Colouring> m_colouringMade;
    std::promise<SharedText> m_snapshotTextMade;
    std::future<Colouring> m_colouring;
    std::future<SharedText> m_snapshotText;
    std::thread m_worker;
};
