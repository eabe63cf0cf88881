#pragma once

#include "RunFlags.h"
#include "ShufflerSettings.h"

#include <QMainWindow>
#include <QMutex>

#include <functional>
#include <optional>

class ClipboardService;
class QAction;
class FileDialogService;
class MessageService;
class RandomSource;
class ShellService;
class TfrmAdvanced;
class RunProgress;
class RunProgressBar;

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
enum class ShufflerControl;
struct SuperArticleOutcome;

// The main window of Weavecraft: the two generators' tabs on the left, the Source Titles
// and Source Tips panes on the right, the status line at the bottom. Controls are public
// so that tests drive the window as a user would.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    struct Services {
        MessageService& messages;
        FileDialogService& dialogs;
        ClipboardService& clipboard;
        ShellService& shell;
    };

    // settingsPath: the settings file this window writes on changes; it reads its starting
    // values from readFrom, or from settingsPath when readFrom is empty.
    TfrmMain(RandomSource& random, Services services, QString settingsPath, QString readFrom = {},
             QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The creation handler; a failure in it is reported and start-up goes on.
    void FormCreate();

    // Runs on the window's thread once per article of a Random Shuffler run, where the run
    // used to let window events through, while the run waits for it; tests look at the
    // window there. Nothing by default: the run works on a thread of its own and the
    // window's events run all along.
    void setRunCheckpoint(std::function<void()> checkpoint) { m_runCheckpoint = std::move(checkpoint); }
    // Shows the Super Article window modally; exec() by default.
    void setModalRunner(std::function<void(TfrmAdvanced&)> runner) { m_runModal = std::move(runner); }

    const ShufflerSettings& settings() const { return m_settings; }
    const RunFlags& flags() const { return m_flags; }
    bool titlesSaved() const { return TitlesSaved; }
    bool tipsSaved() const { return TipsSaved; }
    QString statusText() const;

    // Handlers.
    void btnLoadTitlesClick();
    void btnLoadTipsClick();
    void btnSaveTitlesClick();
    void btnSaveTipsClick();
    void btnRSBrowseOutputFolderClick();
    void btnRSOpenOutputFolderClick();
    void btnRSGenerateArticlesClick();
    void btnRSStopClick();
    void btnGenerateAdvancedClick();

    // Page control and source panes.
    QTabWidget* pgcMain = nullptr;
    QPlainTextEdit* rchSourceTitles = nullptr;
    QPlainTextEdit* rchSourceTips = nullptr;
    QPushButton* btnLoadTitles = nullptr;
    QPushButton* btnSaveTitles = nullptr;
    QLabel* lblNumTitles = nullptr;
    QPushButton* btnLoadTips = nullptr;
    QPushButton* btnSaveTips = nullptr;
    QLabel* lblNumTips = nullptr;
    QLabel* MainStatusPanel = nullptr;
    RunProgressBar* pgbRun = nullptr;

    // "Random Suffler" tab.
    QSpinBox* speRSArticlesToCreate = nullptr;
    QSpinBox* speRSPPAIni = nullptr;
    QSpinBox* speRSPPAEnd = nullptr;
    QRadioButton* rbtRSRandomTitle = nullptr;
    QRadioButton* rbtRSFixedTitle = nullptr;
    QPlainTextEdit* memFixedTitle = nullptr;
    QCheckBox* chkRSInsertTitles = nullptr;
    QRadioButton* rbtRSPrefixFileName = nullptr;
    QLineEdit* edtRSPrefix = nullptr;
    QRadioButton* rbtRSUseTitles = nullptr;
    QLineEdit* edtBrowseRSOutputFolder = nullptr;
    QPushButton* btnRSBrowseOutputFolder = nullptr;
    QPushButton* btnRSGenerateArticles = nullptr;
    QPushButton* btnRSStop = nullptr;
    QPushButton* btnRSOpenOutputFolder = nullptr;

    // "Advanced Suffler" tab.
    QSpinBox* speASTPPIni = nullptr;
    QSpinBox* speASPPAIni = nullptr;
    QCheckBox* chkASGroupTitles = nullptr;
    QPushButton* btnGenerateAdvanced = nullptr;

    QAction* actQuit = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building the controls (FMainLayout.cpp).
    void createControls();
    void createShortcuts();
    QWidget* createRandomTab();
    QWidget* createAdvancedTab();
    QWidget* createSourcePanes();

    // Settings (FMainSettings.cpp).
    void connectSettingHandlers();
    void LoadShufflerSettings();
    void ApplySettingsToControls();
    void SaveShufflerSettings();
    void speRSArticlesToCreateChange();
    void speRSPPAIniChange();
    void speRSPPAEndChange();
    void chkRSInsertTitlesClick();
    void rbtRSFixedTitleClick();
    void rbtRSRandomTitleClick();
    void memFixedTitleChange();
    void rbtRSNamingClick();
    void edtRSPrefixChange();
    void edtBrowseRSOutputFolderChange();
    void chkASGroupTitlesClick();
    void speASTPPIniChange();
    void speASPPAIniChange();

    // Replaces the pane by a file the user picks; asks first when it has unsaved changes.
    bool loadPane(QPlainTextEdit& pane, bool saved, const QString& question);
    // Save, Don't Save or Cancel for the panes not saved; true when they may go.
    bool mayDropPanes(const QString& question, bool titles, bool tips);
    bool savePane(QPlainTextEdit& pane);
    void refreshTitlesCounter(const QString& suffix);
    void refreshTipsCounter(const QString& suffix);
    void focusControl(ShufflerControl control);
    void showSuperArticle(const SuperArticleOutcome& outcome);
    void closeIfAskedDuringRun();
    void setStatus(const QString& text);
    // False when a setting's field holds a number out of its range; the field says so.
    bool acceptTypedNumbers();
    QString documentsFolder() const;

    RandomSource& m_random;
    Services m_services;
    QString m_settingsPath;
    QString m_settingsReadFrom;
    std::function<void()> m_runCheckpoint;
    std::function<void(TfrmAdvanced&)> m_runModal;

    ShufflerSettings m_settings;
    // The settings as a Random Shuffler run on its thread reads them for every article,
    // kept up with every change of the controls.
    QMutex m_runSettingsMutex;
    ShufflerSettings m_runSettings;
    RunFlags m_flags;
    // The Random Shuffler run under way, also while its articles are compared at the end.
    RunProgress* m_run = nullptr;
    bool TitlesSaved = true;
    bool TipsSaved = true;
    bool LoadingSettings = false;
    // Closing was asked for and granted during a run: the window closes when the run ends.
    bool m_closeAfterRun = false;
    // Closing was granted during a Random Shuffler run, which was told to stop.
    bool m_closeAfterStop = false;
    void runRandomShuffler();
    // The latest reason while writing the settings fails; empty once a write succeeds.
    std::optional<QString> m_settingsWriteError;
    bool m_closeGranted = false;
    // A field refused its number; the message about it is on its way.
    bool m_numberRefused = false;
};
