#pragma once

#include "ColourStore.h"
#include "IncrementalHighlighter.h"
#include "TokenHighlighter.h"
#include "UniqueContentTally.h"

#include <QString>
#include <QStringList>

#include <future>
#include <memory>

// The whole highlight pass and the unique-content count of an article, worked out on
// another thread while the editor takes the text in. Over an all-black article both depend
// on the text alone, and taking in a large article keeps one core busy for seconds.
class PreparedHighlight {
public:
    struct Result {
        // Both know the text: the next pass and the next reading cost only what is edited.
        std::unique_ptr<IncrementalHighlighter> highlighter;
        UniqueContentTally tally;
        // The pass over the text all black, as highlighter->highlight gave it, and its runs
        // as the editor keeps them.
        TokenStretch stretch;
        ColourStore store;
    };

    // Starts the work at once; text is shared, not copied.
    PreparedHighlight(const QString& text, const QStringList& palette);
    // Waits for the work to end.
    ~PreparedHighlight();
    PreparedHighlight(const PreparedHighlight&) = delete;
    PreparedHighlight& operator=(const PreparedHighlight&) = delete;

    // Whether the result is the one for text.
    bool isFor(const QString& text) const;
    const QStringList& palette() const { return m_palette; }
    // Waits for the result; once only.
    Result take();

private:
    QString m_text;
    QStringList m_palette;
    std::future<Result> m_result;
};
