#include "SaveDialogStart.h"

#include "DocumentsFolder.h"

#include <QFileInfo>

Expected<QString> SaveDialogStart(const QString& lastOpenedFile, const QString& programFolder)
{
    if (!lastOpenedFile.isEmpty())
        return lastOpenedFile;
    const QFileInfo program(programFolder);
    if (program.isDir() && program.isWritable())
        return programFolder + QLatin1Char('/');
    const Expected<QString> documents = GetDocumentsFolder();
    if (!documents)
        return documents;
    return documents.value() + QLatin1Char('/');
}
