#include "FMultiple.h"

#include "ActionError.h"
#include "CheckedSpinBox.h"
#include "DocumentsFolder.h"
#include "EarlierMultipleSpinFiles.h"
#include "FileDialogService.h"
#include "MessageService.h"
#include "MultipleSpin.h"
#include "ScreenFit.h"
#include "TrimText.h"
#include "VersionCountLine.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmMultiple::TfrmMultiple(const QString& article, MessageService& messages,
                           FileDialogService& fileDialogs, QWidget* parent)
    : QDialog(parent), m_messages(messages), m_fileDialogs(fileDialogs)
{
    setWindowTitle(QStringLiteral("Multiple Spin"));
    setModal(true);

    lblIntro = new QLabel(QStringLiteral("Here you can generate multiple versions of your article "
                                         "and export to a folder as text files."),
                          this);
    lblIntro->setWordWrap(true);
    lblArticleName = new QLabel(QStringLiteral("Article Name:"), this);
    lblOutputFolder = new QLabel(QStringLiteral("Output Folder:"), this);
    lblNumbArticles = new QLabel(QStringLiteral("Maximum Number of Articles to Generate:"), this);
    lblOnlyApply = new QLabel(QStringLiteral("(Only apply if you add enougth spin tokens to create "
                                             "more than this amount of unique articles)"),
                              this);
    lblOnlyApply->setWordWrap(true);
    lblVersionCount = new QLabel(VersionCountLine(article), this);
    lblVersionCount->setWordWrap(true);

    edtArticleName = new QLineEdit(this);
    edtOutputFolder = new QLineEdit(this);
    speNumbArticles = new CheckedSpinBox(this);
    speNumbArticles->setRange(1, kMultipleSpinMaxCount);
    speNumbArticles->setSingleStep(1);
    speNumbArticles->setValue(kMultipleSpinDefaultCount);
    speNumbArticles->setMinimumWidth(90);

    lblAtMost = new QLabel(QStringLiteral("At most"), this);
    lblAlike = new QLabel(QStringLiteral("% alike to another version"), this);
    speMaxSimilarity = new CheckedSpinBox(this);
    speMaxSimilarity->setRange(kMultipleSpinMinSimilarityLimit, kMultipleSpinNoSimilarityLimit);
    speMaxSimilarity->setValue(kMultipleSpinNoSimilarityLimit);
    lblAtMost->setBuddy(speMaxSimilarity);
    for (QSpinBox* field : {speNumbArticles, speMaxSimilarity}) {
        // Told once the field has let the focus go, not inside its focus change.
        connect(static_cast<CheckedSpinBox*>(field), &CheckedSpinBox::refused, this,
                [this, field](const QString& message) {
                    m_messages.information(this, message);
                    field->setFocus();
                },
                Qt::QueuedConnection);
    }

    btnBrowse = makeButton(QStringLiteral("Browse"), &TfrmMultiple::btnBrowseClick);
    btnOk = makeButton(QStringLiteral("Ok"), &TfrmMultiple::btnOkClick);
    btnOk->setDefault(true);
    bsSkinButton1 = makeButton(QStringLiteral("Cancel"), &TfrmMultiple::bsSkinButton1Click);

    auto* fields = new QGridLayout;
    fields->addWidget(lblArticleName, 0, 0);
    fields->addWidget(edtArticleName, 0, 1, 1, 2);
    fields->addWidget(lblOutputFolder, 1, 0);
    fields->addWidget(edtOutputFolder, 1, 1);
    fields->addWidget(btnBrowse, 1, 2);
    fields->setColumnStretch(1, 1);

    auto* number = new QHBoxLayout;
    number->addWidget(speNumbArticles);
    number->addWidget(lblOnlyApply, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(bsSkinButton1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblIntro);
    layout->addSpacing(6);
    layout->addLayout(fields);
    layout->addSpacing(6);
    layout->addWidget(lblNumbArticles);
    layout->addLayout(number);
    layout->addWidget(lblVersionCount);
    auto* alike = new QHBoxLayout;
    alike->addWidget(lblAtMost);
    alike->addWidget(speMaxSimilarity);
    alike->addWidget(lblAlike, 1);
    layout->addLayout(alike);
    layout->addStretch(1);
    layout->addLayout(buttons);

    setTabOrder(edtArticleName, edtOutputFolder);
    setTabOrder(edtOutputFolder, speNumbArticles);
    setTabOrder(speNumbArticles, speMaxSimilarity);
    edtArticleName->setFocus();

    FitToScreen(*this, QSize(520, 240));
}

TfrmMultiple::~TfrmMultiple() = default;

QPushButton* TfrmMultiple::makeButton(const QString& caption, void (TfrmMultiple::*handler)())
{
    auto* button = new QPushButton(caption, this);
    // The buttons never take the keyboard focus; Enter in a field presses only the default, Ok.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, handler);
    return button;
}

QString TfrmMultiple::articleName() const
{
    return edtArticleName->text();
}

QString TfrmMultiple::outputFolder() const
{
    return TrimText(edtOutputFolder->text());
}

int TfrmMultiple::articleCount() const
{
    return speNumbArticles->value();
}

int TfrmMultiple::maxSimilarity() const
{
    return speMaxSimilarity->value();
}

void TfrmMultiple::setMaxSimilarity(int percent)
{
    speMaxSimilarity->setValue(percent);
}

void TfrmMultiple::btnBrowseClick()
{
    QString start = edtOutputFolder->text();
    if (start.isEmpty() || !QFileInfo(start).isDir()) {
        const Expected<QString> documents = GetDocumentsFolder();
        if (!documents)
            throw ActionError(documents.error());
        start = documents.value();
    }
    const QString chosen = m_fileDialogs.chooseFolder(this, QStringLiteral("Select folder"), start);
    if (!chosen.isEmpty() && QFileInfo(chosen).isDir())
        edtOutputFolder->setText(chosen);
}

void TfrmMultiple::btnOkClick()
{
    // The buttons take no focus, so a number still being typed is checked here.
    for (QSpinBox* field : {speNumbArticles, speMaxSimilarity})
        if (!static_cast<CheckedSpinBox*>(field)->acceptTypedNumber())
            return;
    const Status fields = CheckMultipleSpinFields(edtArticleName->text(), edtOutputFolder->text());
    if (!fields) {
        m_messages.information(this, fields.error());
        return;
    }
    // A run into a folder with files of an earlier one would replace some of them and mix
    // the two runs: asked first, and No keeps the dialog open for another name or folder.
    const EarlierRunFiles earlier = FindEarlierMultipleSpinFiles(outputFolder(), articleName(), articleCount());
    if (earlier.any()
        && !m_messages.confirm(this, EarlierMultipleSpinFilesQuestion(earlier, articleName(), articleCount())))
        return;
    accept();
}

void TfrmMultiple::bsSkinButton1Click()
{
    reject();
}
