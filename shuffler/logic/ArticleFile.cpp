#include "ArticleFile.h"

#include "SanitizeFileName.h"
#include "TextCodec.h"
#include "TrimText.h"

#include <QDir>
#include <QFile>

QString ArticleFilePath(const ShufflerSettings& settings, int number, const QString& title)
{
    const QString name = settings.RSPrefixFileName ? settings.RSPrefix : SanitizeFileName(title);
    return TrimText(settings.BrowseRSOutputFolder) + QDir::separator() + u'(' + QString::number(number)
        + QStringLiteral(") ") + name + QStringLiteral(".txt");
}

QString ArticleFileText(const ShufflerSettings& settings, const QString& title,
                        const QStringList& paragraphs)
{
    QString text;
    if (!title.isEmpty() && settings.RSInsertTitles)
        text += title + QStringLiteral("\r\n\r\n");
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            text += QStringLiteral("\r\n");
        text += paragraphs.at(i) + QStringLiteral("\r\n");
    }
    return text;
}

Status WriteArticleFile(const ShufflerSettings& settings, int number, const QString& title,
                        const QStringList& paragraphs)
{
    const QString path = ArticleFilePath(settings, number, title);
    const QByteArray bytes = EncodeText(ArticleFileText(settings, title, paragraphs));
    // Written in place: an article is one of many and is written again by the next run,
    // so it does not need the cost of a replace-by-rename.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Status::failure(
            QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.flush())
        return Status::failure(
            QStringLiteral("Cannot write file \"%1\". %2").arg(path, file.errorString()));
    return Status::success();
}
