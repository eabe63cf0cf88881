#include "RegularSettingsPath.h"

#include <QFileInfo>

QString RegularSettingsPath(const QString& path)
{
    const QFileInfo info(path);
    // A dangling link is left to the settings, which create the file it leads to.
    if (!info.exists() || info.isFile())
        return path;
    return QString();
}
