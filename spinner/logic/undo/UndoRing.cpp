#include "UndoRing.h"

#include "BlockCompressor.h"
#include "UndoEditor.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

UndoRing::UndoRing() = default;

UndoRing::~UndoRing() = default;

bool UndoRing::InitUndoRing(int capacity)
{
    if (capacity < 1)
        return false;
    try {
        const auto count = static_cast<size_t>(capacity);
        auto content = std::vector<SnapshotContent>(count);
        auto firstLine = std::vector<int>(count, 0);
        auto selStart = std::vector<qsizetype>(count, 0);
        auto selLength = std::vector<qsizetype>(count, 0);
        if (!m_compressor)
            m_compressor = std::make_unique<BlockCompressor>();
        m_content = std::move(content);
        m_firstVisibleLine = std::move(firstLine);
        m_selStart = std::move(selStart);
        m_selLength = std::move(selLength);
    } catch (const std::exception&) { // no memory, or no thread for the compressor
        return false;
    }
    m_capacity = capacity;
    m_writeIndex = 0;
    m_undoDepth = 0;
    m_redoCount = 0;
    m_writtenCount = 0;
    return true;
}

bool UndoRing::RecordSnapshot(UndoEditor& editor)
{
    if (m_capacity == 0)
        return false;
    if (showsNewest(editor)) {
        // A second copy would cost an Undo that changes nothing.
        m_undoDepth = 0;
        m_redoCount = 0;
        return true;
    }
    const size_t slot = size_t(m_writeIndex);
    // The editor writes over a copy of the state it most likely differs from least: the one
    // shown during an undo, else the newest. The copy shares that state's pieces, and the
    // save keeps those the editor still holds, so a keystroke costs one piece, not a copy
    // of the article. The old content stays until the save has succeeded.
    SnapshotContent content = m_content[size_t(m_undoDepth > 0 ? shownSlot() : previousSlot())];
    if (!editor.saveContent(content))
        return false;
    m_content[slot] = std::move(content);
    m_compressor->add(m_content[slot].madeBlocks());
    m_firstVisibleLine[slot] = editor.firstVisibleLine();
    m_selStart[slot] = editor.selStart();
    m_selLength[slot] = editor.selLength();
    m_writeIndex = (m_writeIndex == m_capacity - 1) ? 0 : m_writeIndex + 1;
    m_writtenCount = std::min(m_writtenCount + 1, m_capacity);
    m_undoDepth = 0;
    m_redoCount = 0;
    return true;
}

int UndoRing::previousSlot() const
{
    return m_writeIndex == 0 ? m_capacity - 1 : m_writeIndex - 1;
}

int UndoRing::shownSlot() const
{
    const int slot = m_writeIndex - m_undoDepth + m_redoCount;
    return slot < 0 ? slot + m_capacity : slot;
}

bool UndoRing::showsNewest(const UndoEditor& editor) const
{
    if (m_writtenCount == 0)
        return false;
    const int newest = m_writeIndex == 0 ? m_capacity - 1 : m_writeIndex - 1;
    return editor.shows(m_content[size_t(newest)]);
}

bool UndoRing::hasOlderState(const UndoEditor& editor) const
{
    if (m_undoDepth < m_writtenCount)
        return true;
    // Past the oldest snapshot lies the empty article; the never-written slots beyond that
    // one only repeat it.
    return m_undoDepth == m_writtenCount && !editor.shows(SnapshotContent());
}

bool UndoRing::RestoreSnapshot(UndoEditor& editor, bool undo)
{
    if (m_capacity == 0)
        return false;
    if (undo) {
        if (m_undoDepth == 0) {
            // Without the present state Redo could not come back: stop rather than lose it.
            if (!RecordSnapshot(editor))
                return false;
            m_undoDepth = 1;
        }
        if (m_redoCount > 0)
            --m_redoCount;
        else if (m_undoDepth == m_capacity || !hasOlderState(editor))
            return true; // the oldest state is shown
        else
            ++m_undoDepth;
    } else {
        if (m_undoDepth == 0)
            return true; // nothing undone
        if (m_undoDepth - 1 == m_redoCount) {
            // The newest state is shown already.
            m_undoDepth = 1;
            m_redoCount = 0;
            return true;
        }
        ++m_redoCount;
    }
    return loadSlot(editor, shownSlot());
}

bool UndoRing::loadSlot(UndoEditor& editor, int slot)
{
    const size_t k = size_t(slot);
    editor.beginUpdate();
    const bool loaded = editor.loadContent(m_content[k]);
    if (loaded) {
        editor.scrollLines(m_firstVisibleLine[k] - editor.firstVisibleLine());
        editor.setSelStart(m_selStart[k]);
        editor.setSelLength(m_selLength[k]);
    }
    editor.endUpdate();
    return loaded;
}

void UndoRing::waitForCompression()
{
    if (m_compressor)
        m_compressor->waitUntilIdle();
}

qsizetype UndoRing::memoryBytes() const
{
    qsizetype bytes = qsizetype(m_content.capacity() * sizeof(SnapshotContent)
                                + m_firstVisibleLine.capacity() * sizeof(int)
                                + (m_selStart.capacity() + m_selLength.capacity())
                                    * sizeof(qsizetype));
    std::unordered_set<const void*> counted;
    for (const SnapshotContent& content : m_content)
        bytes += content.memoryBytes(counted);
    return bytes;
}
