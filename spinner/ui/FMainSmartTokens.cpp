// The phrase list and the Smart Tokens pass on the article.
#include "FMain.h"

#include "ActionError.h"
#include "ApplySmartTokens.h"
#include "RunInBackground.h"
#include "RunInputBlock.h"
#include "RunProgress.h"
#include "RunProgressBar.h"
#include "ArticleSurface.h"
#include "CommandLine.h"
#include "FindPhraseDatabase.h"
#include "LoadPhraseList.h"
#include "MessageService.h"
#include "SpinnerSettings.h"
#include "TextCase.h"

#include <QCheckBox>
#include <QCoreApplication>

#include <optional>

namespace {
// From this many characters Smart Tokens works on a thread of its own with a progress bar;
// below, it is done before the bar would have shown.
constexpr qsizetype kSmartTokensInBackgroundFrom = 1000000;
} // namespace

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
    const QString text = rchArticle->text();
    std::optional<QString> result;
    if (text.size() < kSmartTokensInBackgroundFrom) {
        result = ApplySmartTokens(m_phraseList, text);
    } else {
        // A large article takes seconds: the pass works on its own thread, followed by the
        // progress bar, and Cancel leaves the article as it was.
        const RunInputBlock block(*this);
        RunProgress progress;
        progress.setStatus(QStringLiteral("Inserting smart phrases..."));
        m_run = &progress;
        m_runCloseQuestion = QStringLiteral("Smart Tokens is still working. Stop it and close the program?");
        pgbRun->follow(progress);
        RunInBackground([&] {
            result = ApplySmartTokens(m_phraseList, text, [&progress](qsizetype applied, qsizetype total) {
                progress.setDone(applied);
                progress.setTotal(total);
                return !progress.stopRequested();
            });
        });
        pgbRun->finish();
        m_run = nullptr;
    }
    if (!result) {
        setStatusText(QStringLiteral("Smart Tokens stopped: the article is as it was."));
        closeIfAskedDuringRun();
        return;
    }
    rchArticle->beginUpdate();
    // The text is set once, and only when some key occurs at all; all colouring goes with
    // it until the highlighting runs again.
    if (*result != text) {
        rchArticle->setText(*result);
        rchArticle->setSelLength(0);
    }
    setStatusText(QStringLiteral("Smart phrases inserted."));
    QCoreApplication::processEvents();
    rchArticle->endUpdate();
    RecordSnapshot();
    closeIfAskedDuringRun();
}
