#include "EditorArticleFile.h"

#include "TextFile.h"

#include <QFileInfo>

Expected<TextFileContent> ReadEditorArticle(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return Expected<TextFileContent>::failure(NotRegularFileMessage(path));
    if (info.size() > kMaxEditorArticleBytes)
        return Expected<TextFileContent>::failure(
            CannotOpenFileMessage(path, QStringLiteral("The article has %1 MB; the editor opens articles of up to %2 MB.")
                                            .arg(QString::number(double(info.size()) / (1024 * 1024), 'f', 1))
                                            .arg(kMaxEditorArticleBytes / (1024 * 1024))));
    return ReadTextFileContent(path);
}
