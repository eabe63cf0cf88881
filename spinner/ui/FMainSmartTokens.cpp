// The phrase list and the Smart Tokens pass on the article.
#include "FMain.h"

#include "ActionError.h"
#include "ApplySmartTokens.h"
#include "ArticleSurface.h"
#include "CommandLine.h"
#include "FindPhraseDatabase.h"
#include "LoadPhraseList.h"
#include "MessageService.h"
#include "SpinnerSettings.h"
#include "TextCase.h"

#include <QCheckBox>
#include <QCoreApplication>

void TfrmMain::LoadPhraseList()
{
    m_phraseList = PhraseList();
    const QString path = FindPhraseDatabase(QCoreApplication::applicationDirPath());
    if (path.isEmpty())
        return; // no phrase file: Smart Tokens finds nothing, silently
    QString problem;
    Expected<PhraseList> loaded = ::LoadPhraseList(path, SpinnerSettings().passPhrase(), &problem);
    if (!loaded)
        throw ActionError(loaded.error());
    // A database that does not check out leaves the list empty; the window says why, once.
    if (!problem.isEmpty())
        throw ActionError(CannotLoadPhraseDatabase(path, problem));
    m_phraseList = std::move(loaded).value();
    if (const QString note = SkippedPhrasesNote(m_phraseList); !note.isEmpty())
        m_messages.information(this, note + u'.');
}

void TfrmMain::setPhraseList(PhraseList phrases)
{
    m_phraseList = std::move(phrases);
}

void TfrmMain::actAutoTokensExecute()
{
    InsertSmartTokens();
    if (chkHLTitles->isChecked())
        HighlightTokens();
}

void TfrmMain::InsertSmartTokens()
{
    RecordSnapshot();
    rchArticle->beginUpdate();
    const QString text = rchArticle->text();
    // The text is set once, and only when some key occurs at all; all colouring goes with
    // it until the highlighting runs again.
    if (!m_phraseList.entriesOccurringIn(LowerAsciiLetters(text)).empty()) {
        rchArticle->setText(ApplySmartTokens(m_phraseList, text));
        rchArticle->setSelLength(0);
    }
    setStatusText(QStringLiteral("Smart phrases inserted."));
    QCoreApplication::processEvents();
    rchArticle->endUpdate();
    RecordSnapshot();
}
