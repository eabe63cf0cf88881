// The article's events, the clipboard, spelling and the hooks of the editing workflow.
#include "FMain.h"

#include "ArticleSurface.h"

#include <QCheckBox>

namespace {

// Keys that move the selection without changing the text: no re-colouring after them.
bool isMoveKey(int key)
{
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Left
        || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
}

// The modifiers as the keyboard stands once the key's own event is handled: a released
// Ctrl no longer counts as held.
Qt::KeyboardModifiers stateAfter(int key, Qt::KeyboardModifiers modifiers, bool pressed)
{
    if (key == Qt::Key_Control)
        modifiers.setFlag(Qt::ControlModifier, pressed);
    return modifiers;
}

} // namespace

void TfrmMain::rchArticleKeyUp(int key, Qt::KeyboardModifiers modifiers)
{
    m_eventModifiers = stateAfter(key, modifiers, false);
    if (rchArticle->selLength() == 0)
        HideSynonyms();
    if (!isMoveKey(key) && chkHLTitles->isChecked())
        HighlightTokens();
    m_eventModifiers.reset();
}

void TfrmMain::rchArticleContextMenu(const QPoint& viewportPos, const QPoint& globalPos)
{
    Q_UNUSED(viewportPos);
    Q_UNUSED(globalPos);
}

void TfrmMain::actCopyExecute() { rchArticle->copy(); }

void TfrmMain::actCutExecute() { rchArticle->cut(); }

void TfrmMain::actPasteExecute() { rchArticle->paste(); }

void TfrmMain::createSpellChecker()
{
    m_liveSpelling = false;
}

bool TfrmMain::liveSpellingEnabled() const { return m_liveSpelling; }

void TfrmMain::actSpellOnExecute()
{
    m_liveSpelling = !m_liveSpelling;
}

void TfrmMain::setSpellingOptionsRunner(std::function<void(TfrmMain&)> runner)
{
    m_spellingOptionsRunner = std::move(runner);
}

void TfrmMain::actSpellOptionsExecute()
{
    if (m_spellingOptionsRunner)
        m_spellingOptionsRunner(*this);
    else
        runSpellingOptionsDialog();
}

void TfrmMain::runSpellingOptionsDialog() {}
