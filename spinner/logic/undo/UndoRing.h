#pragma once

#include "SnapshotContent.h"

#include <QtGlobal>

#include <memory>
#include <vector>

class BlockCompressor;
class UndoEditor;

// Undo and Redo on whole-editor snapshots kept in a ring of fixed capacity. The slot the
// next snapshot goes into is also the oldest one, so capacity - 1 steps back are possible
// from the newest state. Slots never written hold an empty stream, which loads as the
// empty article.
class UndoRing {
public:
    UndoRing();
    ~UndoRing();

    // Sizes the ring to capacity empty slots; false when they cannot be allocated.
    bool InitUndoRing(int capacity);

    // Saves the editor's content, first visible line and selection in the next slot and
    // ends any undo in progress; false, with nothing changed, when saving fails. A text
    // equal to the newest snapshot's is not kept twice, so that every Undo changes the
    // article: only the undo in progress ends.
    bool RecordSnapshot(UndoEditor& editor);
    // One step back (undo) or forward (redo). The first Undo after a recording records the
    // present state first, so that Redo can come back to it. Undo stops at the oldest
    // state: the 100th step, or the empty article before the first snapshot. False when
    // loading the slot fails; the step counts as taken.
    bool RestoreSnapshot(UndoEditor& editor, bool undo);

    int capacity() const { return m_capacity; }
    int writeIndex() const { return m_writeIndex; }
    int undoDepth() const { return m_undoDepth; }
    int redoCount() const { return m_redoCount; }

    // Bytes the slots hold; pieces shared by several slots count once.
    qsizetype memoryBytes() const;
    // Snapshots are compressed in the background as they are made; this waits until all
    // made so far are.
    void waitForCompression();

private:
    bool loadSlot(UndoEditor& editor, int slot);
    int shownSlot() const;
    bool showsNewest(const UndoEditor& editor) const;
    bool hasOlderState(const UndoEditor& editor) const;
    int previousSlot() const;

    int m_capacity = 0;
    int m_writeIndex = 0;
    int m_undoDepth = 0;
    int m_redoCount = 0;
    // Slots written so far, up to the capacity: the rest load as the empty article.
    int m_writtenCount = 0;
    std::vector<SnapshotContent> m_content;
    std::vector<int> m_firstVisibleLine;
    std::vector<qsizetype> m_selStart;
    std::vector<qsizetype> m_selLength;
    std::unique_ptr<BlockCompressor> m_compressor;
};
