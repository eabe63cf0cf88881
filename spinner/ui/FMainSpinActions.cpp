// Spin Article and Multiple Spin.
#include "FMain.h"

#include "ActionError.h"
#include "ArticleSurface.h"
#include "DistinctVersions.h"
#include "FMultiple.h"
#include "FRewrite.h"
#include "MessageService.h"
#include "MultipleSpin.h"
#include "RunInBackground.h"
#include "RunInputBlock.h"
#include "RunProgress.h"
#include "RunProgressBar.h"
#include "SimilarityFigures.h"
#include "SpinSyntaxQuestion.h"
#include "SpinnerSettings.h"
#include "TrimText.h"

#include <QAction>
#include <QCoreApplication>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>

#include <optional>
#include <utility>

namespace {

// OutputWindowOpen for the length of a command, cleared also when the command fails.
class OutputWindowFlag {
public:
    explicit OutputWindowFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~OutputWindowFlag() { m_flag = false; }
    OutputWindowFlag(const OutputWindowFlag&) = delete;
    OutputWindowFlag& operator=(const OutputWindowFlag&) = delete;

private:
    bool& m_flag;
};

} // namespace

bool TfrmMain::mayGoOnDespiteSyntax()
{
    // A brace or bar out of place spins to raw text or stops the article short; the user
    // learns where before choosing to go on.
    const QString question = SpinSyntaxQuestion(editor().text());
    return question.isEmpty() || messages().confirm(this, question);
}

void TfrmMain::actSpinExecute()
{
    // A spun-article window or a Multiple Spin run is already under way.
    if (OutputWindowOpen)
        return;
    if (!mayGoOnDespiteSyntax())
        return;
    HideSynonyms();
    OutputWindowFlag flag(OutputWindowOpen);
    editor().setSelLength(0);
    // The article cannot change while the modal window is open, so it is taken once.
    TfrmSpinArticle form(editor().text(), random(), fileDialogs(), clipboard(), lastOpenedFile(),
                         this);
    form.actSpinAgainExecute();
    form.exec();
}

void TfrmMain::actMultipleSpinExecute()
{
    if (OutputWindowOpen)
        return;
    if (IsBlankText(editor().text())) {
        messages().information(this, QString::fromLatin1(kNothingToSpinMessage));
        return;
    }
    if (!mayGoOnDespiteSyntax())
        return;
    HideSynonyms();
    OutputWindowFlag flag(OutputWindowOpen);
    editor().setSelLength(0);
    TfrmMultiple dialog(editor().text(), messages(), fileDialogs(), this);
    SpinnerSettings settings;
    dialog.setMaxSimilarity(settings.maxSimilarity());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A limit that cannot be remembered is reported once the run is over; the run uses it.
    const Status remembered = settings.setMaxSimilarity(dialog.maxSimilarity());

    const RunInputBlock block(*this);
    GeneratedVersions.clear();
    // The run works on its own thread with its own copies; the window only follows it.
    const QString article = editor().text();
    const QString name = dialog.articleName();
    const QString folder = dialog.outputFolder();
    const qsizetype count = dialog.articleCount();
    const int maxSimilarity = dialog.maxSimilarity();
    RunProgress progress;
    progress.setTotal(count);
    m_run = &progress;
    m_runCloseQuestion = QStringLiteral("Articles are still being generated. Stop the run and close the "
                                        "program?\r\nThe articles written so far stay in their folder.");
    pgbRun->follow(progress);
    const MultipleSpinEvents events{
        [&progress](const QString& text) { progress.setStatus(text); },
        {},
        [&progress] { return progress.stopRequested(); },
        [this, &progress](qsizetype written, qsizetype asked) {
            progress.setDone(written);
            progress.setTotal(asked);
            if (m_runCheckpoint)
                QMetaObject::invokeMethod(
                    this,
                    [this, &progress] {
                        setStatusText(progress.status());
                        m_runCheckpoint();
                    },
                    Qt::BlockingQueuedConnection);
        }};
    DistinctVersions generated;
    std::optional<Expected<qsizetype>> written;
    QString finalStatus;
    RunInBackground([&] {
        written = GenerateArticles(article, name, folder, count, random(), generated, events,
                                   maxSimilarity);
        if (!*written || generated.size() < 2)
            return;
        // The report of a long run takes a while of its own: it is followed and stopped alike.
        finalStatus = progress.status();
        progress.setTotal(0);
        progress.setStatus(finalStatus + QStringLiteral(". Comparing the articles..."));
        finalStatus = SimilarityFigures::statusWithMostAlike(
            finalStatus, generated.versions(), [&progress] { return progress.stopRequested(); });
    });
    pgbRun->finish();
    m_run = nullptr;
    // The kept versions stay until the next run, also when a file could not be written.
    GeneratedVersions = generated.versions();
    if (!*written) {
        closeIfAskedDuringRun();
        throw ActionError(remembered ? written->error() : written->error() + u'\n' + remembered.error());
    }
    setStatusText(finalStatus.isEmpty() ? progress.status() : finalStatus);
    closeIfAskedDuringRun();
    if (!remembered)
        throw ActionError(remembered.error());
}

void TfrmMain::closeIfAskedDuringRun()
{
    // The window closes as the user asked, through the unsaved-changes question.
    if (std::exchange(m_closeAfterRun, false))
        close();
}
