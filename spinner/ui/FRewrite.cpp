#include "FRewrite.h"

#include "ActionError.h"
#include "ClipboardService.h"
#include "FileDialogService.h"
#include "PaneColours.h"
#include "SaveDialogStart.h"
#include "ScreenFit.h"
#include "SpinResolver.h"
#include "TextFile.h"
#include "TrimText.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextCursor>
#include <QToolBar>
#include <QVBoxLayout>

// The icons live in a static library: make sure its resources are linked in and registered.
static void InitSpinOutputIcons()
{
    Q_INIT_RESOURCE(spinoutput);
}

TfrmSpinArticle::TfrmSpinArticle(const QString& article, RandomSource& random,
                                 FileDialogService& fileDialogs, ClipboardService& clipboard,
                                 const QString& lastOpenedFile, QWidget* parent)
    : QDialog(parent)
    , m_article(article)
    , m_random(random)
    , m_fileDialogs(fileDialogs)
    , m_clipboard(clipboard)
    , m_lastOpenedFile(lastOpenedFile)
{
    InitSpinOutputIcons();
    setWindowTitle(QStringLiteral("Spin Article"));
    setModal(true);

    tlbSpin = new QToolBar(this);
    tlbSpin->setFixedHeight(40);
    tlbSpin->setIconSize(QSize(24, 24));
    tlbSpin->setToolButtonStyle(Qt::ToolButtonIconOnly);
    actSaveFile = makeAction(QStringLiteral("save"), QStringLiteral("Save File"),
                             &TfrmSpinArticle::actSaveFileExecute, QKeySequence(Qt::CTRL | Qt::Key_S));
    actSpinAgain = makeAction(QStringLiteral("spin"), QStringLiteral("Spin Again"),
                              &TfrmSpinArticle::actSpinAgainExecute,
                              QKeySequence(Qt::CTRL | Qt::Key_R));
    tlbSpin->addSeparator();
    // In the text its own Ctrl+C, Ctrl+X and Ctrl+V come first and do the same.
    actCopy = makeAction(QStringLiteral("copy"), QStringLiteral("Copy"),
                         &TfrmSpinArticle::actCopyExecute, QKeySequence(Qt::CTRL | Qt::Key_C));
    actCut = makeAction(QStringLiteral("cut"), QStringLiteral("Cut"),
                        &TfrmSpinArticle::actCutExecute, QKeySequence(Qt::CTRL | Qt::Key_X));
    actPaste = makeAction(QStringLiteral("paste"), QStringLiteral("Paste"),
                          &TfrmSpinArticle::actPasteExecute, QKeySequence(Qt::CTRL | Qt::Key_V));

    lblInfo = new QLabel(QStringLiteral("This is a unique version of your article. You can spin "
                                        "again to generate new versions."),
                         this);
    lblInfo->setFixedHeight(32);
    // Two lines rather than a window wider than a small screen.
    lblInfo->setWordWrap(true);
    lblInfo->setContentsMargins(8, 0, 8, 0);

    memArticle = new QPlainTextEdit(this);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    memArticle->setFont(font);
    SetPaneColours(*memArticle, Qt::black);
    memArticle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tlbSpin);
    layout->addWidget(lblInfo);
    layout->addWidget(memArticle, 1);

    FitToScreen(*this, QSize(665, 441));
}

TfrmSpinArticle::~TfrmSpinArticle() = default;

QAction* TfrmSpinArticle::makeAction(const QString& icon, const QString& caption,
                                     void (TfrmSpinArticle::*handler)(), const QKeySequence& shortcut)
{
    auto* action = new QAction(QIcon(QStringLiteral(":/spinoutput/rewrite_%1.svg").arg(icon)),
                               caption, this);
    action->setShortcut(shortcut);
    // The hint keeps its blanks around it and names the shortcut.
    action->setToolTip(QStringLiteral(" %1 (%2) ")
                           .arg(caption, shortcut.toString(QKeySequence::NativeText)));
    connect(action, &QAction::triggered, this, handler);
    tlbSpin->addAction(action);
    return action;
}

void TfrmSpinArticle::actSpinAgainExecute()
{
    if (IsBlankText(m_article))
        return;
    memArticle->setPlainText(ResolveSpinText(m_article, m_random));
}

void TfrmSpinArticle::actSaveFileExecute()
{
    const Expected<QString> preset = SaveDialogStart(m_lastOpenedFile, QCoreApplication::applicationDirPath());
    if (!preset)
        throw ActionError(preset.error());
    const QString file = WithTxtExtension(m_fileDialogs.saveFile(
        this, QStringLiteral("Save file"), preset.value(), QStringLiteral("Text files(*.txt)")));
    if (file.isEmpty())
        return;
    // The window stays open with its text when the file cannot be written.
    const Status written = WriteTextAsLines(file, memArticle->toPlainText());
    if (!written)
        throw ActionError(written.error());
}

QString TfrmSpinArticle::selectedText() const
{
    // The text box keeps paragraph separators where the text has line breaks.
    return memArticle->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

void TfrmSpinArticle::actCopyExecute()
{
    if (memArticle->textCursor().hasSelection())
        m_clipboard.setText(selectedText());
}

void TfrmSpinArticle::actCutExecute()
{
    if (!memArticle->textCursor().hasSelection())
        return;
    m_clipboard.setText(selectedText());
    memArticle->textCursor().removeSelectedText();
}

void TfrmSpinArticle::actPasteExecute()
{
    const QString text = m_clipboard.text();
    if (!text.isEmpty())
        memArticle->insertPlainText(text);
}
