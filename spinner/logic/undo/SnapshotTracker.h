#pragma once

#include "ArticleChange.h"
#include "SnapshotContent.h"
#include "TextDifference.h"

#include <QString>

#include <optional>

// Follows an editor's edits since its article last matched a snapshot, so that saving the
// next snapshot, asking whether a snapshot shows the article and restoring one look only
// at what changed: the stretch edited since, and the pieces in which the two snapshots
// differ. Without a matched snapshot everything is compared, as it must be.
class SnapshotTracker {
public:
    // The editor's text and colours changed (article positions).
    void noteTextEdit(qsizetype position, qsizetype removed, qsizetype added);
    void noteRecolour(qsizetype from, qsizetype to);
    // The article now is exactly what content holds (after a save or a load).
    void matched(const SnapshotContent& content);
    // The article's relation to any snapshot is unknown.
    void forget();

    // Stores text and colours over into; into is usually a copy of the snapshot matched
    // last, and then only the changed stretch is compared and made anew.
    void save(SnapshotContent& into, GapView text, const ColourStore& colours);
    void save(SnapshotContent& into, GapView text, const ColourRuns& colours);
    // The same with the text's pieces made ahead of time.
    void save(SnapshotContent& into, const SharedText& pieces, const ColourStore& colours);
    // Whether content's text is text.
    bool shows(const SnapshotContent& content, GapView text) const;
    // What turns text into content's text.
    TextDifference differenceTo(const SnapshotContent& content, GapView text) const;
    // Once the article's text is content's (of textSize characters): a stretch outside
    // of which its colours are content's already, when that is known.
    std::optional<std::pair<qsizetype, qsizetype>> colourStretch(const SnapshotContent& content,
                                                                 qsizetype textSize) const;

private:
    struct Stretch {
        qsizetype from = 0;
        qsizetype textTo = 0;    // end in the article
        qsizetype contentTo = 0; // end in the content
    };
    // A stretch outside of which text and content agree, when that is known.
    std::optional<Stretch> differing(const SnapshotContent& content, qsizetype textSize) const;
    bool knows(qsizetype textSize) const;
    template <typename Colours>
    void saveColours(SnapshotContent& into, GapView text, const Colours& colours);

    std::optional<SnapshotContent> m_base;
    ArticleChange m_change;
};
