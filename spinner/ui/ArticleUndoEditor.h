#pragma once

#include "SharedText.h"
#include "SnapshotTracker.h"
#include "UndoEditor.h"

#include <QMetaObject>

#include <memory>
#include <optional>
#include <utility>

class ArticleSurface;
class PreparedArticle;

// The article as the undo ring keeps it: its text and colours, in pieces the slots share.
// It follows the surface's edits, so that a snapshot compares and stores only the stretch
// changed since the last one, and restoring replaces only the stretch of text that differs
// and then re-applies the colours that changed: both cost what changed, not the article.
class ArticleUndoEditor final : public UndoEditor {
public:
    explicit ArticleUndoEditor(ArticleSurface& surface);
    ~ArticleUndoEditor() override;

    bool saveContent(SnapshotContent& into) override;
    bool loadContent(const SnapshotContent& from) override;
    bool shows(const SnapshotContent& content) const override;

    int firstVisibleLine() const override;
    void scrollLines(int lines) override;
    qsizetype selStart() const override;
    qsizetype selLength() const override;
    void setSelStart(qsizetype position) override;
    void setSelLength(qsizetype length) override;
    void beginUpdate() override;
    void endUpdate() override;

    // The pieces of the text the surface is about to take, made in the background: the
    // next save takes them if the surface then holds just that text.
    void prepareSnapshot(std::shared_ptr<PreparedArticle> prepared);
    // The pieces of the opened text that the last save took from the background, once and
    // only while nothing has been edited since: a copy shares them (compressed, as the
    // snapshot keeps them) rather than holding the text again.
    std::optional<SharedText> takeOpenedPieces() { return std::exchange(m_openedPieces, std::nullopt); }

    // Whether the article shows our snapshot format's marker, as a snapshot that could not
    // be read does. Looks only around what was edited since it last said no.
    bool showsSnapshotMarker();

private:
    // A text that differs from the one shown in fewer characters is edited in place.
    static constexpr qsizetype kAnewFrom = 64 * 1024;
    // Colours that differ over more characters than this come back as the snapshot's store.
    static constexpr qsizetype kAdoptedFrom = 64 * 1024;

    // The snapshot's colours, set where they differ from those shown.
    void applyColours(const SnapshotContent& from);

    ArticleSurface& m_surface;
    SnapshotTracker m_tracker;
    // What changed since the marker was last looked for; none: it never was.
    std::optional<ArticleChange> m_sinceMarkerCheck;
    std::shared_ptr<PreparedArticle> m_prepared;
    std::optional<SharedText> m_openedPieces;
    QMetaObject::Connection m_edits;
    QMetaObject::Connection m_recolours;
};
