// Spin Article and Multiple Spin.
#include "FMain.h"

#include "ActionError.h"
#include "ArticleSurface.h"
#include "DistinctVersions.h"
#include "FMultiple.h"
#include "FRewrite.h"
#include "MessageService.h"
#include "MultipleSpin.h"
#include "SimilarityFigures.h"
#include "SpinnerSettings.h"
#include "TrimText.h"

#include <QAction>
#include <QCoreApplication>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>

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

// A Multiple Spin run lets window events through so the window repaints; meanwhile no
// command may start and the article may not change under the run. Every action of the
// window is switched off (toolbar buttons and shortcuts with them) and the editor takes no
// input until the run ends, however it ends.
class RunInputBlock {
public:
    explicit RunInputBlock(TfrmMain& window) : m_editor(window.editor().widget())
    {
        for (QAction* action : window.findChildren<QAction*>()) {
            if (action->isEnabled()) {
                action->setEnabled(false);
                m_actions.append(action);
            }
        }
        m_editorHadFocus = m_editor && m_editor->hasFocus();
        if (m_editor && m_editor->isEnabled())
            m_editor->setEnabled(false);
        else
            m_editor = nullptr;
    }
    ~RunInputBlock()
    {
        for (const QPointer<QAction>& action : m_actions)
            if (action)
                action->setEnabled(true);
        if (m_editor) {
            m_editor->setEnabled(true);
            if (m_editorHadFocus)
                m_editor->setFocus();
        }
    }
    RunInputBlock(const RunInputBlock&) = delete;
    RunInputBlock& operator=(const RunInputBlock&) = delete;

private:
    QList<QPointer<QAction>> m_actions;
    QPointer<QPlainTextEdit> m_editor;
    bool m_editorHadFocus = false;
};

} // namespace

void TfrmMain::actSpinExecute()
{
    // A spun-article window or a Multiple Spin run is already under way.
    if (OutputWindowOpen)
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
    DistinctVersions generated;
    const MultipleSpinEvents events{[this](const QString& text) { setStatusText(text); },
                                    [] { QCoreApplication::processEvents(); }};
    const Expected<qsizetype> written =
        GenerateArticles(editor().text(), dialog.articleName(), dialog.outputFolder(),
                         dialog.articleCount(), random(), generated, events, dialog.maxSimilarity());
    // The kept versions stay until the next run, also when a file could not be written.
    GeneratedVersions = generated.versions();
    if (!written)
        throw ActionError(remembered ? written.error() : written.error() + u'\n' + remembered.error());
    setStatusText(SimilarityFigures::statusWithMostAlike(statusText(), GeneratedVersions));
    if (!remembered)
        throw ActionError(remembered.error());
}
