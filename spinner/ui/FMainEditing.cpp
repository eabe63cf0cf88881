// The article's events, the clipboard, spelling and the hooks of the editing workflow.
#include "FMain.h"

#include "ArticleEditMenu.h"
#include "ArticleSurface.h"
#include "EnchantDictionary.h"
#include "FSpellingOptions.h"
#include "LiveSpellChecker.h"
#include "SpellingOptions.h"

#include <QCheckBox>
#include <QMenu>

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

void TfrmMain::AppEventsKeyRelease(QWidget* receiver, int key, Qt::KeyboardModifiers modifiers)
{
    // The article's own key-up colours it; elsewhere (the toolbar, the check box) the
    // colours and the meter would stay as they were when Ctrl+Z or Ctrl+Y ran.
    if (!m_highlightPending || receiver == rchArticle->widget() || !chkHLTitles->isChecked())
        return;
    m_eventModifiers = stateAfter(key, modifiers, false);
    HighlightTokens();
    m_eventModifiers.reset();
}

void TfrmMain::rchArticleContextMenu(const QPoint& viewportPos, const QPoint& globalPos)
{
    // An underlined word offers its suggestions; a selection has its synonyms, shown by the
    // click itself; anywhere else the usual edit menu.
    std::unique_ptr<QMenu> menu;
    if (m_spellChecker)
        menu = m_spellChecker->contextMenuAt(viewportPos, this);
    if (!menu && rchArticle->selLength() == 0)
        menu = CreateArticleEditMenu(*this);
    if (menu)
        menu->exec(globalPos);
}

void TfrmMain::actCopyExecute() { rchArticle->copy(); }

void TfrmMain::actCutExecute() { rchArticle->cut(); }

void TfrmMain::actPasteExecute() { rchArticle->paste(); }

void TfrmMain::createSpellChecker()
{
    if (!m_spellChecker) {
        const QString folder = SpellingConfigFolder();
        const SpellingOptions options = SpellingOptions::load(folder);
        m_dictionary =
            std::make_unique<EnchantDictionary>(options.language, PersonalWordListPath(folder));
        m_spellChecker = std::make_unique<LiveSpellChecker>(rchArticle->widget(), *m_dictionary);
        m_spellChecker->setOptions(options);
        // A word replaced from the spelling menu is an edit like any other.
        connect(m_spellChecker.get(), &LiveSpellChecker::textCorrected, this, [this] {
            if (chkHLTitles->isChecked())
                HighlightTokens();
            RecordSnapshot();
        });
    }
    m_spellChecker->setEnabled(false);
}

bool TfrmMain::liveSpellingEnabled() const
{
    return m_spellChecker && m_spellChecker->isEnabled();
}

void TfrmMain::actSpellOnExecute()
{
    if (m_spellChecker)
        m_spellChecker->setEnabled(!m_spellChecker->isEnabled());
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

void TfrmMain::runSpellingOptionsDialog()
{
    if (m_dictionary && m_spellChecker)
        RunSpellingOptions(*m_dictionary, *m_spellChecker, SpellingConfigFolder(), this);
}
