#pragma once

#include "UndoEditor.h"

class ArticleSurface;

// The article as the undo ring keeps it: its text and colours, in pieces the slots share.
// Restoring replaces only the stretch of text that differs and then re-applies
// the colours that changed, so a snapshot of a long article loads fast.
class ArticleUndoEditor final : public UndoEditor {
public:
    explicit ArticleUndoEditor(ArticleSurface& surface) : m_surface(surface) {}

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

private:
    ArticleSurface& m_surface;
};
