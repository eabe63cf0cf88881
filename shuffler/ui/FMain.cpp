#include "FMain.h"

#include "ActionError.h"
#include "CheckedSpinBox.h"
#include "DocumentsFolder.h"
#include "EarlierArticleFiles.h"
#include "FAdvanced.h"
#include "FileDialogService.h"
#include "LoadBranding.h"
#include "MessageService.h"
#include "OpenFolderInShell.h"
#include "PaneText.h"
#include "RandomShuffler.h"
#include "RunInBackground.h"
#include "RunProgress.h"
#include "RunProgressBar.h"
#include "ScreenFit.h"
#include "SimilarityFigures.h"
#include "SpooledShingleSets.h"
#include "ShufflerDialogs.h"
#include "SourceLines.h"
#include "SuperArticle.h"
#include "TextFile.h"
#include "TrimText.h"
#include "WaitCursor.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMutexLocker>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>

#include <utility>

static void initWeavecraftResources()
{
    Q_INIT_RESOURCE(weavecraft);
}

namespace {

const QString kCloseQuestion = QStringLiteral(
    "Unsaved changes in Source Titles and Source Tips will be lost.\r\nAre you sure to close application?");
const QString kLoadTitlesQuestion = QStringLiteral(
    "Unsaved changes in Source Titles will be lost.\r\nAre you sure to load other titles?");
const QString kLoadTipsQuestion = QStringLiteral(
    "Unsaved changes in Source Tips will be lost.\r\nAre you sure to load other tips?");
const QString kStopRunQuestion = QStringLiteral(
    "Articles are still being generated. Stop the run and close the program?\r\n"
    "The articles written so far stay in their folder.");

} // namespace

TfrmMain::TfrmMain(RandomSource& random, Services services, QString settingsPath, QString readFrom,
                   QWidget* parent)
    : QMainWindow(parent),
      m_random(random),
      m_services(services),
      m_settingsPath(std::move(settingsPath)),
      m_settingsReadFrom(readFrom.isEmpty() ? m_settingsPath : std::move(readFrom)),
      m_runModal([](TfrmAdvanced& window) { window.exec(); })
{
    initWeavecraftResources();
    setWindowTitle(QStringLiteral("Tipweaver"));
    setWindowIcon(QIcon(QStringLiteral(":/weavecraft/icons/weavecraft.svg")));
    createControls();
    FitToScreen(*this, QSize(1008, 695));

    rchSourceTitles->installEventFilter(this);
    rchSourceTips->installEventFilter(this);
    connect(rchSourceTitles, &QPlainTextEdit::textChanged, this, [this] { TitlesSaved = false; });
    connect(rchSourceTips, &QPlainTextEdit::textChanged, this, [this] { TipsSaved = false; });
    connect(btnLoadTitles, &QPushButton::clicked, this, &TfrmMain::btnLoadTitlesClick);
    connect(btnLoadTips, &QPushButton::clicked, this, &TfrmMain::btnLoadTipsClick);
    connect(btnSaveTitles, &QPushButton::clicked, this, &TfrmMain::btnSaveTitlesClick);
    connect(btnSaveTips, &QPushButton::clicked, this, &TfrmMain::btnSaveTipsClick);
    connect(btnRSBrowseOutputFolder, &QPushButton::clicked, this, &TfrmMain::btnRSBrowseOutputFolderClick);
    connect(btnRSOpenOutputFolder, &QPushButton::clicked, this, &TfrmMain::btnRSOpenOutputFolderClick);
    connect(btnRSGenerateArticles, &QPushButton::clicked, this, &TfrmMain::btnRSGenerateArticlesClick);
    connect(btnRSStop, &QPushButton::clicked, this, &TfrmMain::btnRSStopClick);
    connect(btnGenerateAdvanced, &QPushButton::clicked, this, &TfrmMain::btnGenerateAdvancedClick);
    connectSettingHandlers();

    // Ctrl+Q closes the window, through the question about unsaved panes.
    actQuit = new QAction(QStringLiteral("Quit"), this);
    actQuit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(actQuit, &QAction::triggered, this, &QWidget::close);
    addAction(actQuit);
    createShortcuts();
}

void TfrmMain::createShortcuts()
{
    // Every button has a key, named in its hint; the key presses the button, so a button
    // that is switched off (Stop while nothing runs) ignores it too.
    const std::pair<QPushButton*, QKeySequence> keys[] = {
        {btnLoadTitles, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
        {btnSaveTitles, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {btnLoadTips, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {btnSaveTips, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {btnRSBrowseOutputFolder, QKeySequence(Qt::CTRL | Qt::Key_B)},
        {btnRSGenerateArticles, QKeySequence(Qt::CTRL | Qt::Key_G)},
        {btnRSStop, QKeySequence(Qt::Key_Escape)},
        {btnRSOpenOutputFolder, QKeySequence(Qt::CTRL | Qt::Key_E)},
        {btnGenerateAdvanced, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G)},
    };
    for (const auto& [button, key] : keys) {
        auto* action = new QAction(button->text(), this);
        action->setShortcut(key);
        connect(action, &QAction::triggered, button, &QPushButton::click);
        addAction(action);
        button->setToolTip(QStringLiteral(" %1 (%2) ").arg(button->text(),
                                                           key.toString(QKeySequence::NativeText)));
    }
    // Ctrl+1 and Ctrl+2 show the two tabs.
    for (int tab = 0; tab < pgcMain->count(); ++tab) {
        auto* action = new QAction(pgcMain->tabText(tab), this);
        const QKeySequence key(QKeyCombination(Qt::ControlModifier, Qt::Key(Qt::Key_1 + tab)));
        action->setShortcut(key);
        connect(action, &QAction::triggered, pgcMain, [this, tab] { pgcMain->setCurrentIndex(tab); });
        addAction(action);
        pgcMain->setTabToolTip(tab, QStringLiteral(" %1 (%2) ").arg(pgcMain->tabText(tab),
                                                                    key.toString(QKeySequence::NativeText)));
    }
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::FormCreate()
{
    // Once per launch, so that the first Super Article differs from the last launch's; the
    // Super Article itself draws on without reseeding.
    m_random.Reseed();
    m_flags = RunFlags();
    pgcMain->setCurrentIndex(0);
    TitlesSaved = true;
    TipsSaved = true;
    LoadShufflerSettings();
    LoadBranding(*this);
}

QString TfrmMain::statusText() const
{
    return MainStatusPanel->text();
}

bool TfrmMain::acceptTypedNumbers()
{
    // A number refused as the button took the focus: the run waits for a number in range.
    if (std::exchange(m_numberRefused, false))
        return false;
    for (QSpinBox* field : {speRSArticlesToCreate, speRSPPAIni, speRSPPAEnd, speASTPPIni, speASPPAIni})
        if (!static_cast<CheckedSpinBox*>(field)->acceptTypedNumber())
            return false;
    return true;
}

void TfrmMain::setStatus(const QString& text)
{
    MainStatusPanel->setText(text);
}

QString TfrmMain::documentsFolder() const
{
    const Expected<QString> folder = GetDocumentsFolder();
    if (!folder)
        throw ActionError(folder.error());
    return *folder;
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        if (watched == rchSourceTitles)
            refreshTitlesCounter(QStringLiteral(" title(s)"));
        else if (watched == rchSourceTips)
            refreshTipsCounter(QStringLiteral(" tips(s)"));
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::refreshTitlesCounter(const QString& suffix)
{
    lblNumTitles->setText(QString::number(CountNonBlankLines(PaneText(*rchSourceTitles))) + suffix);
}

void TfrmMain::refreshTipsCounter(const QString& suffix)
{
    lblNumTips->setText(QString::number(CountNonBlankLines(PaneText(*rchSourceTips))) + suffix);
}

// Replaces the pane's text by the chosen file; false when no file was read. Asked once the
// file is known to be readable, so a failed read asks nothing.
bool TfrmMain::loadPane(QPlainTextEdit& pane, bool saved, const QString& question)
{
    const QString folder = documentsFolder();
    const QString path = m_services.dialogs.openFile(this, kOpenDialogTitle, folder, kTextFilesFilter);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    const Expected<QString> text = [&path] {
        const WaitCursor busy;
        return ReadSourceFile(path);
    }();
    if (!text)
        throw ActionError(text.error());
    if (!saved && !mayDropPanes(question, &pane == rchSourceTitles, &pane == rchSourceTips))
        return false;
    const WaitCursor busy;
    SetPaneText(pane, *text);
    return true;
}

bool TfrmMain::mayDropPanes(const QString& question, bool titles, bool tips)
{
    switch (m_services.messages.askToSave(this, question)) {
    case MessageService::SaveChoice::Save:
        // Each pane through its own save dialog; cancelling one keeps everything.
        if (titles && !TitlesSaved && !savePane(*rchSourceTitles))
            return false;
        if (titles && !TitlesSaved)
            TitlesSaved = true;
        if (tips && !TipsSaved && !savePane(*rchSourceTips))
            return false;
        if (tips)
            TipsSaved = true;
        return true;
    case MessageService::SaveChoice::DontSave: return true;
    case MessageService::SaveChoice::Cancel: break;
    }
    return false;
}

void TfrmMain::btnLoadTitlesClick()
{
    const bool loaded = loadPane(*rchSourceTitles, TitlesSaved, kLoadTitlesQuestion);
    refreshTitlesCounter(QStringLiteral(" title(s)"));
    // A cancelled load leaves the flag alone: titles typed before stay guarded on closing.
    if (loaded)
        TitlesSaved = true;
}

void TfrmMain::btnLoadTipsClick()
{
    loadPane(*rchSourceTips, TipsSaved, kLoadTipsQuestion);
    refreshTipsCounter(QStringLiteral(" tip(s)"));
    TipsSaved = false;
}

// Writes the pane byte for byte to a file the user names; false when cancelled.
bool TfrmMain::savePane(QPlainTextEdit& pane)
{
    const QString folder = documentsFolder();
    const QString path = WithTxtExtension(
        m_services.dialogs.saveFile(this, kSaveDialogTitle, folder, kTextFilesFilter));
    if (path.isEmpty())
        return false;
    const Status status = WriteTextExact(path, PaneText(pane));
    if (!status)
        throw ActionError(status.error());
    return true;
}

void TfrmMain::btnSaveTitlesClick()
{
    if (savePane(*rchSourceTitles))
        TitlesSaved = true;
}

void TfrmMain::btnSaveTipsClick()
{
    if (savePane(*rchSourceTips))
        TipsSaved = true;
}

void TfrmMain::btnRSBrowseOutputFolderClick()
{
    const QString typed = TrimText(edtBrowseRSOutputFolder->text());
    const QString start = QFileInfo(typed).isDir() ? typed : documentsFolder();
    const QString chosen = m_services.dialogs.chooseFolder(this, kFolderDialogTitle, start);
    if (!chosen.isEmpty())
        edtBrowseRSOutputFolder->setText(chosen);
}

void TfrmMain::btnRSOpenOutputFolderClick()
{
    const QString folder = TrimText(edtBrowseRSOutputFolder->text());
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        m_services.messages.information(this, QStringLiteral("Please provide a valid Output Folder to open."));
    else if (!OpenFolderInShell(m_services.shell, folder))
        m_services.messages.information(this, NoFileManagerMessage(folder));
}

void TfrmMain::focusControl(ShufflerControl control)
{
    QWidget* target = nullptr;
    switch (control) {
    case ShufflerControl::SourceTips: target = rchSourceTips; break;
    case ShufflerControl::SourceTitles: target = rchSourceTitles; break;
    case ShufflerControl::ParagraphsFrom: target = speRSPPAIni; break;
    case ShufflerControl::FixedTitle: target = memFixedTitle; break;
    case ShufflerControl::FileNameSuffix: target = edtRSPrefix; break;
    case ShufflerControl::OutputFolder: target = edtBrowseRSOutputFolder; break;
    }
    if (target->isEnabled())
        target->setFocus();
}

void TfrmMain::btnRSGenerateArticlesClick()
{
    if (m_run || m_flags.Busy || !acceptTypedNumbers())
        return;
    const QString tips = PaneText(*rchSourceTips);
    const QString titles = PaneText(*rchSourceTitles);
    if (const auto failure = RandomShuffler::Check(tips, titles, m_settings)) {
        m_services.messages.information(this, failure->message);
        focusControl(failure->focus);
        return;
    }
    // Files of an earlier run would be replaced, and those of a longer one left beside the new.
    const EarlierRunFiles earlier = FindEarlierArticleFiles(m_settings, titles);
    if (earlier.any()
        && !m_services.messages.confirm(this, EarlierArticleFilesQuestion(earlier, m_settings)))
        return;
    runRandomShuffler();
}

void TfrmMain::runRandomShuffler()
{
    const QString tips = PaneText(*rchSourceTips);
    const QString titles = PaneText(*rchSourceTitles);
    {
        const QMutexLocker lock(&m_runSettingsMutex);
        m_runSettings = m_settings;
    }
    // The run's own copy, brought up to date from the controls once per article.
    ShufflerSettings settings = m_runSettings;
    RunProgress progress;
    progress.setTotal(settings.RSArticlesToCreate);
    m_run = &progress;
    pgbRun->follow(progress);
    SpooledShingleSets shingles;
    RandomShuffler shuffler(
        settings, m_flags, m_random,
        {[&progress](const QString& text) { progress.setStatus(text); },
         [this, &settings, &progress] {
             {
                 const QMutexLocker lock(&m_runSettingsMutex);
                 settings = m_runSettings;
             }
             if (m_runCheckpoint)
                 QMetaObject::invokeMethod(
                     this,
                     [this, &progress] {
                         setStatus(progress.status());
                         m_runCheckpoint();
                     },
                     Qt::BlockingQueuedConnection);
         },
         [&progress](int written, int total) {
             progress.setDone(written);
             progress.setTotal(total);
         },
         // The comparison after the run works on the articles' shingles, kept in a
         // temporary file as each article is written, not on the articles in memory.
         [&shingles](const QString& text) { shingles.add(text); }});
    RandomShufflerOutcome outcome;
    QString finalStatus;
    RunInBackground([&] {
        outcome = shuffler.GenerateRandomArticles(tips, titles);
        if (outcome.kind == RandomShufflerOutcome::Kind::WriteFailed
            || outcome.kind == RandomShufflerOutcome::Kind::CheckFailed)
            return;
        finalStatus = progress.status();
        // A stopped run says how many articles it wrote and leaves them.
        if (outcome.kind == RandomShufflerOutcome::Kind::Aborted)
            finalStatus += QStringLiteral(": %1 of %2 articles written.")
                               .arg(RunProgress::countText(outcome.articlesWritten),
                                    RunProgress::countText(progress.total()));
        progress.setTotal(0);
        progress.setStatus(finalStatus + QStringLiteral(" Comparing the articles..."));
        // The run has cleared its flags: Stop from here on ends the comparison.
        finalStatus = SimilarityFigures::statusWithMostAlike(
            finalStatus, shingles, [this] { return m_flags.StopRequested.load(); });
    });
    pgbRun->finish();
    m_run = nullptr;
    using Kind = RandomShufflerOutcome::Kind;
    if (outcome.kind == Kind::CheckFailed) {
        // The settings changed between the check above and the run's start.
        m_services.messages.information(this, outcome.check->message);
        focusControl(outcome.check->focus);
        return;
    }
    setStatus(outcome.kind == Kind::WriteFailed ? progress.status() : finalStatus);
    closeIfAskedDuringRun();
    if (outcome.kind == Kind::WriteFailed)
        throw ActionError(outcome.error);
}

void TfrmMain::btnRSStopClick()
{
    m_flags.StopRequested = true;
}

void TfrmMain::btnGenerateAdvancedClick()
{
    if (m_run || m_flags.Busy || !acceptTypedNumbers())
        return;
    const SuperArticleOutcome outcome =
        BuildSuperArticle(PaneText(*rchSourceTips), PaneText(*rchSourceTitles), m_settings, m_random);
    if (outcome.check) {
        m_services.messages.information(this, outcome.check->message);
        focusControl(outcome.check->focus);
        return;
    }
    showSuperArticle(outcome);
    closeIfAskedDuringRun();
}

// Busy from here until the output window has closed.
void TfrmMain::showSuperArticle(const SuperArticleOutcome& outcome)
{
    m_flags.Busy = true;
    m_flags.StopRequested = false;
    struct ClearFlags {
        RunFlags& flags;
        ~ClearFlags() { flags = RunFlags(); }
    } clearFlags{m_flags};

    if (outcome.shortage) {
        m_services.messages.information(this, *outcome.shortage);
        m_flags.StopRequested = true;
    }
    if (m_flags.StopRequested) {
        setStatus(kAbortedBySoftwareStatus);
        return;
    }
    setStatus(kCompletedStatus);
    TfrmAdvanced output(m_services.messages, m_services.dialogs, m_services.clipboard, this);
    output.FormCreate();
    SetPaneText(*output.rchTitles, outcome.article.titleText);
    SetPaneText(*output.rchTips, outcome.article.contentText);
    m_runModal(output);
}

void TfrmMain::closeIfAskedDuringRun()
{
    // After a stopped run the window closes as it would have, asking about unsaved panes.
    if (std::exchange(m_closeAfterStop, false)) {
        close();
        return;
    }
    if (!m_closeAfterRun)
        return;
    m_closeGranted = true;
    close();
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // A Random Shuffler run is stopped first, keeping what it wrote; the window closes
    // once it has stopped.
    if (m_run) {
        if (!m_closeAfterStop && m_services.messages.confirm(this, kStopRunQuestion)) {
            m_closeAfterStop = true;
            btnRSStopClick();
        }
        event->ignore();
        return;
    }
    if (!m_closeGranted && !m_closeAfterRun) {
        if (!(TitlesSaved && TipsSaved) && !mayDropPanes(kCloseQuestion, true, true)) {
            event->ignore();
            return;
        }
        // The Super Article window is modal: the window closes once it has closed.
        if (m_flags.Busy) {
            m_closeAfterRun = true;
            event->ignore();
            return;
        }
    } else if (m_flags.Busy) {
        event->ignore();
        return;
    }
    event->accept();
}
