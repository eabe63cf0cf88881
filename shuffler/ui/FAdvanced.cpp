#include "FAdvanced.h"

#include "ActionError.h"
#include "ClipboardService.h"
#include "DocumentsFolder.h"
#include "FileDialogService.h"
#include "MessageService.h"
#include "PaneText.h"
#include "ScreenFit.h"
#include "ShufflerDialogs.h"
#include "SourceLines.h"
#include "TextFile.h"

#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

constexpr int kTitleGroupHeight = 209;
constexpr int kSplitterHeight = 10;

QPushButton* button(const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QLabel* counter(const char* name, const QString& text)
{
    auto* label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

TfrmAdvanced::TfrmAdvanced(MessageService& messages, FileDialogService& dialogs,
                           ClipboardService& clipboard, QWidget* parent)
    : QDialog(parent), m_messages(messages), m_dialogs(dialogs), m_clipboard(clipboard)
{
    setWindowTitle(QStringLiteral("Advanced Suffler Output"));
    // A title bar without caption buttons: the window is left through "Close".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    createControls();
    FitToScreen(*this, QSize(806, 544));

    connect(btnSaveTitles, &QPushButton::clicked, this, &TfrmAdvanced::btnSaveTitlesClick);
    connect(btnSaveTips, &QPushButton::clicked, this, &TfrmAdvanced::btnSaveTipsClick);
    connect(bsSkinButton1, &QPushButton::clicked, this, &TfrmAdvanced::bsSkinButton1Click);
    connect(bsSkinButton2, &QPushButton::clicked, this, &TfrmAdvanced::bsSkinButton2Click);
    connect(btnClose, &QPushButton::clicked, this, &TfrmAdvanced::btnCloseClick);
    rchTitles->installEventFilter(this);
    rchTips->installEventFilter(this);
}

TfrmAdvanced::~TfrmAdvanced() = default;

void TfrmAdvanced::createControls()
{
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setHandleWidth(kSplitterHeight);
    splitter->setChildrenCollapsible(false);

    auto* titleGroup = new QGroupBox(QStringLiteral("Article Title"));
    auto* titleLayout = new QVBoxLayout(titleGroup);
    rchTitles = new QPlainTextEdit;
    rchTitles->setObjectName(QStringLiteral("rchTitles"));
    SetUpTextPane(*rchTitles);
    btnSaveTitles = button("btnSaveTitles", QStringLiteral("Save Title"));
    bsSkinButton1 = button("bsSkinButton1", QStringLiteral("Copy To Clipboard"));
    lblNumTitles = counter("lblNumTitles", QStringLiteral("0 title(s)"));
    auto* titleBar = new QHBoxLayout;
    titleBar->addWidget(btnSaveTitles);
    titleBar->addWidget(bsSkinButton1);
    titleBar->addWidget(lblNumTitles, 1);
    titleLayout->addWidget(rchTitles, 1);
    titleLayout->addLayout(titleBar);

    auto* contentGroup = new QGroupBox(QStringLiteral("Article Content"));
    auto* contentLayout = new QVBoxLayout(contentGroup);
    rchTips = new QPlainTextEdit;
    rchTips->setObjectName(QStringLiteral("rchTips"));
    SetUpTextPane(*rchTips);
    btnSaveTips = button("btnSaveTips", QStringLiteral("Save Content"));
    bsSkinButton2 = button("bsSkinButton2", QStringLiteral("Copy To Clipboard"));
    btnClose = button("btnClose", QStringLiteral("Close"));
    lblNumTips = counter("lblNumTips", QStringLiteral("0 paragraph(s)"));
    auto* contentBar = new QHBoxLayout;
    contentBar->addWidget(btnSaveTips);
    contentBar->addWidget(bsSkinButton2);
    contentBar->addWidget(btnClose);
    contentBar->addWidget(lblNumTips, 1);
    contentLayout->addWidget(rchTips, 1);
    contentLayout->addLayout(contentBar);

    splitter->addWidget(titleGroup);
    splitter->addWidget(contentGroup);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({kTitleGroupHeight, 544 - kTitleGroupHeight});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
}

void TfrmAdvanced::FormCreate()
{
    // The panes take kPaneTextLimit characters; nothing to raise in Qt.
}

void TfrmAdvanced::FormShow()
{
    refreshTitlesCounter();
    refreshTipsCounter();
}

void TfrmAdvanced::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

bool TfrmAdvanced::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        if (watched == rchTitles)
            refreshTitlesCounter();
        else if (watched == rchTips)
            refreshTipsCounter();
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmAdvanced::refreshTitlesCounter()
{
    lblNumTitles->setText(QString::number(CountNonBlankLines(PaneText(*rchTitles)))
                          + QStringLiteral(" title(s)"));
}

void TfrmAdvanced::refreshTipsCounter()
{
    lblNumTips->setText(QString::number(CountNonBlankLines(PaneText(*rchTips)))
                        + QStringLiteral(" paragraph(s)"));
}

// Writes the pane byte for byte; the window stays open whatever happens.
void TfrmAdvanced::savePane(const QPlainTextEdit& pane)
{
    const Expected<QString> folder = GetDocumentsFolder();
    if (!folder)
        throw ActionError(folder.error());
    const QString path =
        WithTxtExtension(m_dialogs.saveFile(this, kSaveDialogTitle, *folder, kTextFilesFilter));
    if (path.isEmpty())
        return;
    const Status status = WriteTextExact(path, PaneText(pane));
    if (!status)
        throw ActionError(status.error());
}

void TfrmAdvanced::btnSaveTitlesClick()
{
    savePane(*rchTitles);
}

void TfrmAdvanced::btnSaveTipsClick()
{
    savePane(*rchTips);
}

namespace {

// The pane's whole text with the platform's line breaks, every character kept.
QString clipboardText(const QPlainTextEdit& pane)
{
    QString text = PaneText(pane);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace

void TfrmAdvanced::bsSkinButton1Click()
{
    m_clipboard.setText(clipboardText(*rchTitles));
    m_messages.information(this, QStringLiteral("The Article Title section was copied to Clipboard"));
}

void TfrmAdvanced::bsSkinButton2Click()
{
    m_clipboard.setText(clipboardText(*rchTips));
    m_messages.information(this, QStringLiteral("The Article Content section was copied to Clipboard"));
}

void TfrmAdvanced::btnCloseClick()
{
    accept();
}
