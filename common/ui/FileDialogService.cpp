#include "FileDialogService.h"

#include <QFileDialog>

QString WithTxtExtension(const QString& name)
{
    if (name.isEmpty() || name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        return name;
    return name + QLatin1String(".txt");
}

QString QtFileDialogService::openFile(QWidget* parent, const QString& title,
                                      const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString QtFileDialogService::saveFile(QWidget* parent, const QString& title,
                                      const QString& initialPath, const QString& filter)
{
    return WithTxtExtension(QFileDialog::getSaveFileName(parent, title, initialPath, filter));
}

QString QtFileDialogService::chooseFolder(QWidget* parent, const QString& title,
                                          const QString& folder)
{
    return QFileDialog::getExistingDirectory(parent, title, folder);
}
