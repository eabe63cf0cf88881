#pragma once

#include <QDialog>
#include <QString>

class FileDialogService;
class MessageService;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// "Multiple Spin": asks for the base name of the output files, their folder and the most
// files to write. A new dialog is made for every run, so the fields start afresh.
class TfrmMultiple : public QDialog {
    Q_OBJECT
public:
    // article only feeds the line that tells how many versions it can give.
    TfrmMultiple(const QString& article, MessageService& messages, FileDialogService& fileDialogs,
                 QWidget* parent = nullptr);
    ~TfrmMultiple() override;

    // The run's arguments once the dialog closed with OK: the name as entered, the folder
    // without characters of code 0 to 32 around it, and the count.
    QString articleName() const;
    QString outputFolder() const;
    int articleCount() const;
    // "At most [P] % alike to another version": 100 refuses nothing.
    int maxSimilarity() const;
    void setMaxSimilarity(int percent);

    QLabel* lblIntro = nullptr;
    QLabel* lblArticleName = nullptr;
    QLabel* lblOutputFolder = nullptr;
    QLabel* lblNumbArticles = nullptr;
    QLabel* lblOnlyApply = nullptr;
    QLabel* lblVersionCount = nullptr;
    QLabel* lblAtMost = nullptr;
    QLabel* lblAlike = nullptr;
    QLineEdit* edtArticleName = nullptr;
    QLineEdit* edtOutputFolder = nullptr;
    QPushButton* btnBrowse = nullptr;
    QSpinBox* speNumbArticles = nullptr;
    QSpinBox* speMaxSimilarity = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* bsSkinButton1 = nullptr;

public slots:
    void btnBrowseClick();
    void btnOkClick();
    void bsSkinButton1Click();

private:
    QPushButton* makeButton(const QString& caption, void (TfrmMultiple::*handler)());

    MessageService& m_messages;
    FileDialogService& m_fileDialogs;
};
