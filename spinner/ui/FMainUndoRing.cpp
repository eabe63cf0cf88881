// Undo and Redo of the article on the window's ring of snapshots.
#include "FMain.h"

#include "ArticleSurface.h"
#include "ArticleUndoEditor.h"
#include "UndoRing.h"

#include <QCheckBox>

void TfrmMain::InitUndoRing(int capacity)
{
    auto ring = std::make_unique<UndoRing>();
    if (!ring->InitUndoRing(capacity))
        return; // without a ring nothing records or restores
    m_undoEditor = std::make_unique<ArticleUndoEditor>(*rchArticle);
    m_undoRing = std::move(ring);
}

void TfrmMain::RecordSnapshot()
{
    if (m_undoRing)
        m_undoRing->RecordSnapshot(*m_undoEditor);
}

void TfrmMain::afterUndoOrRedo()
{
    if (chkHLTitles->isChecked())
        HighlightTokens();
    rchArticle->setSelLength(0);
    HideSynonyms();
}

void TfrmMain::actUndoExecute()
{
    if (!m_undoRing)
        return;
    m_undoRing->RestoreSnapshot(*m_undoEditor, true);
    // A snapshot that could not be read came back as plain text, its markup showing.
    if (m_undoEditor->showsSnapshotMarker())
        rchArticle->clear();
    afterUndoOrRedo();
}

void TfrmMain::actRedoExecute()
{
    if (!m_undoRing)
        return;
    m_undoRing->RestoreSnapshot(*m_undoEditor, false);
    afterUndoOrRedo();
}
