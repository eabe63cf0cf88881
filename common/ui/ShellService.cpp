#include "ShellService.h"

#include <QDesktopServices>
#include <QUrl>

bool DesktopShellService::openFolder(const QString& folder)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
