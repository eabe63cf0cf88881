#include "DocumentsFolder.h"

#include <QDir>
#include <QStandardPaths>

Expected<QString> GetDocumentsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        return Expected<QString>::failure(
            QStringLiteral("Could not find MyDocuments folder location."));
    return QDir::toNativeSeparators(folder);
}
