#include "FileDialogService.h"

#include "ScreenFit.h"

#include <QFileDialog>

QString WithTxtExtension(const QString& name)
{
    if (name.isEmpty() || name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        return name;
    return name + QLatin1String(".txt");
}

namespace {

// The dialog as large as it likes to be where the screen has room, so that its buttons stay
// on a small screen; the chosen path, or empty when cancelled.
QString runFileDialog(QFileDialog& dialog)
{
    FitToScreen(dialog, dialog.sizeHint());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString QtFileDialogService::openFile(QWidget* parent, const QString& title,
                                      const QString& folder, const QString& filter)
{
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dialog);
}

QString QtFileDialogService::saveFile(QWidget* parent, const QString& title,
                                      const QString& initialPath, const QString& filter)
{
    QFileDialog dialog(parent, title, initialPath, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    return WithTxtExtension(runFileDialog(dialog));
}

QString QtFileDialogService::chooseFolder(QWidget* parent, const QString& title,
                                          const QString& folder)
{
    QFileDialog dialog(parent, title, folder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return runFileDialog(dialog);
}
