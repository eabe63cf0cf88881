#pragma once

#include <QDialog>
#include <QKeySequence>
#include <QString>

class ClipboardService;
class FileDialogService;
class RandomSource;
class QAction;
class QLabel;
class QPlainTextEdit;
class QToolBar;

// "Spin Article": one resolved version of the article, which the user can draw anew,
// edit, copy or save. Created for one showing and destroyed when it closes.
class TfrmSpinArticle : public QDialog {
    Q_OBJECT
public:
    // article is the main editor's whole text, which cannot change while this window is
    // open; lastOpenedFile presets the save dialog.
    TfrmSpinArticle(const QString& article, RandomSource& random, FileDialogService& fileDialogs,
                    ClipboardService& clipboard, const QString& lastOpenedFile,
                    QWidget* parent = nullptr);
    ~TfrmSpinArticle() override;

    QToolBar* tlbSpin = nullptr;
    QLabel* lblInfo = nullptr;
    QPlainTextEdit* memArticle = nullptr;
    QAction* actSaveFile = nullptr;
    QAction* actSpinAgain = nullptr;
    QAction* actCopy = nullptr;
    QAction* actCut = nullptr;
    QAction* actPaste = nullptr;

public slots:
    void actSaveFileExecute();
    void actSpinAgainExecute();
    void actCopyExecute();
    void actCutExecute();
    void actPasteExecute();

private:
    QAction* makeAction(const QString& icon, const QString& caption, void (TfrmSpinArticle::*handler)(),
                        const QKeySequence& shortcut);
    QString selectedText() const;

    QString m_article;
    RandomSource& m_random;
    FileDialogService& m_fileDialogs;
    ClipboardService& m_clipboard;
    QString m_lastOpenedFile;
};
