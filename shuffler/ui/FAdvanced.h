#pragma once

#include <QDialog>

class ClipboardService;
class FileDialogService;
class MessageService;

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The Super Article output window: the title token and the paragraph tokens in two
// editable panes, each of which can be saved or copied. Created for one use and shown
// modally by the main window, whose dialogs and message boxes it uses.
class TfrmAdvanced : public QDialog {
    Q_OBJECT
public:
    TfrmAdvanced(MessageService& messages, FileDialogService& dialogs, ClipboardService& clipboard,
                 QWidget* parent = nullptr);
    ~TfrmAdvanced() override;

    void FormCreate();
    void FormShow();

    void btnSaveTitlesClick();
    void btnSaveTipsClick();
    void bsSkinButton1Click();
    void bsSkinButton2Click();
    void btnCloseClick();

    QPlainTextEdit* rchTitles = nullptr;
    QPushButton* btnSaveTitles = nullptr;
    QPushButton* bsSkinButton1 = nullptr;
    QLabel* lblNumTitles = nullptr;
    QPlainTextEdit* rchTips = nullptr;
    QPushButton* btnSaveTips = nullptr;
    QPushButton* bsSkinButton2 = nullptr;
    QPushButton* btnClose = nullptr;
    QLabel* lblNumTips = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void savePane(const QPlainTextEdit& pane);
    void refreshTitlesCounter();
    void refreshTipsCounter();

    MessageService& m_messages;
    FileDialogService& m_dialogs;
    ClipboardService& m_clipboard;
};
