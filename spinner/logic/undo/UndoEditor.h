#pragma once

#include "SnapshotContent.h"

#include <QtGlobal>

// What the undo ring needs of the editor whose states it keeps.
class UndoEditor {
public:
    virtual ~UndoEditor() = default;

    // Saves the whole content, colours included, over what into held (whose storage it may
    // reuse); false when that fails.
    virtual bool saveContent(SnapshotContent& into) = 0;
    // Replaces the whole content by the one given; false when that fails.
    virtual bool loadContent(const SnapshotContent& from) = 0;
    // True when the editor's text is the one the content holds (colours aside).
    virtual bool shows(const SnapshotContent& content) const = 0;

    virtual int firstVisibleLine() const = 0;
    // Positive scrolls down.
    virtual void scrollLines(int lines) = 0;
    virtual qsizetype selStart() const = 0;
    virtual qsizetype selLength() const = 0;
    virtual void setSelStart(qsizetype position) = 0;
    virtual void setSelLength(qsizetype length) = 0;

    // Nested; no repainting while held.
    virtual void beginUpdate() = 0;
    virtual void endUpdate() = 0;
};
