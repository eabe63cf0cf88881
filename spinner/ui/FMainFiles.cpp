// Article files: Open, Create New and Save.
#include "FMain.h"

#include "ActionError.h"
#include "ArticleSurface.h"
#include "DocumentsFolder.h"
#include "FileDialogService.h"
#include "MessageService.h"
#include "TextFile.h"
#include "WaitCursor.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>

namespace {

const char* const kFilter = "Text files(*.txt)";

} // namespace

void TfrmMain::resetEditorFormatting()
{
    rchArticle->setText(QStringLiteral(" "));
    rchArticle->setSelStart(0);
    rchArticle->setSelLength(1);
    rchArticle->setSelectionColour(0);
}

void TfrmMain::actOpenArticleExecute()
{
    const Expected<QString> documents = GetDocumentsFolder();
    if (!documents)
        throw ActionError(documents.error());
    HideSynonyms();
    const QString folder = m_lastOpenedFile.isEmpty()
        ? documents.value()
        : QFileInfo(m_lastOpenedFile).absolutePath();
    const QString file = m_fileDialogs.openFile(this, QStringLiteral("Open file"), folder,
                                                QString::fromLatin1(kFilter));
    if (file.isEmpty())
        return;
    m_lastOpenedFile = file;
    if (!QFileInfo(file).isFile())
        return;

    const WaitCursor busy;
    // Read before the editor is cleared: a file that cannot be read leaves the article as it was.
    const Expected<QString> text = ReadTextFile(file);
    if (!text)
        throw ActionError(text.error());
    resetEditorFormatting();
    rchArticle->setText(text.value());
    // What the editor holds, so that an unchanged article never counts as edited.
    SavedText = rchArticle->text();
    if (chkHLTitles->isChecked())
        HighlightTokens();
    RecordSnapshot();
}

void TfrmMain::actNewArticleExecute()
{
    if (rchArticle->text() != SavedText
        && !m_messages.confirm(this, QStringLiteral(
               "You didn't save the last changes in your article. You will lose these changes\r\n"
               "if you create a new article. Are you sure to create  a new article?")))
        return;
    rchArticle->clear();
    SavedText.clear();
    // The blank stays selected, so the first typed character replaces it and starts black.
    resetEditorFormatting();
    RecordSnapshot();
}

void TfrmMain::actSaveArticleExecute()
{
    const QString preset = m_lastOpenedFile.isEmpty()
        ? QCoreApplication::applicationDirPath() + QLatin1Char('/')
        : m_lastOpenedFile;
    const QString file = WithTxtExtension(m_fileDialogs.saveFile(
        this, QStringLiteral("Save file"), preset, QString::fromLatin1(kFilter)));
    if (file.isEmpty())
        return;
    const QString text = rchArticle->text();
    const Status written = WriteTextAsLines(file, text);
    if (!written)
        throw ActionError(written.error());
    // Only a written article counts as saved: a failed write keeps the changes unsaved.
    SavedText = text;
    setStatusText(QStringLiteral("Article saved successfully."));
    MainStatusPanel->repaint();
}
