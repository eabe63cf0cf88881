#include "Branding.h"

#include "ExtractTaggedValue.h"
#include "TextFile.h"

#include <QDir>
#include <QFileInfo>

Expected<std::optional<QString>> ReadBrandingCaption(const QString& folder)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(kBrandingFileName));
    if (!QFileInfo::exists(path))
        return std::optional<QString>();
    Expected<QString> text = ReadRegularTextFile(path);
    if (!text)
        return Expected<std::optional<QString>>::failure(text.error());
    QString working = *text;
    return std::optional<QString>(ExtractTaggedValue(
        working, QStringLiteral("<ApplicationName>"), QStringLiteral("</ApplicationName>"), 0));
}
