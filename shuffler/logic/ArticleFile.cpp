#include "ArticleFile.h"

#include "SanitizeFileName.h"
#include "TextCodec.h"
#include "TrimText.h"

#include "TextFile.h"

#include <QDir>

QString ArticleFilePath(const ShufflerSettings& settings, int number, const QString& title)
{
    const QString name = settings.RSPrefixFileName ? settings.RSPrefix : SanitizeFileName(title);
    return TrimText(settings.BrowseRSOutputFolder) + QDir::separator() + u'(' + QString::number(number)
        + QStringLiteral(") ") + name + QStringLiteral(".txt");
}

QString ArticleFileText(const ShufflerSettings& settings, const QString& title,
                        const QList<QStringView>& paragraphs)
{
    const bool withTitle = !title.isEmpty() && settings.RSInsertTitles;
    qsizetype size = withTitle ? title.size() + 4 : 0;
    for (const QStringView paragraph : paragraphs)
        size += paragraph.size() + 4;
    QString text;
    text.reserve(size);
    if (withTitle) {
        text.append(title);
        text.append(u"\r\n\r\n");
    }
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            text.append(u"\r\n");
        text.append(paragraphs.at(i));
        text.append(u"\r\n");
    }
    return text;
}

Status WriteArticleFile(const ShufflerSettings& settings, int number, const QString& title,
                        const QList<QStringView>& paragraphs)
{
    const QString path = ArticleFilePath(settings, number, title);
    const QByteArray bytes = EncodeText(ArticleFileText(settings, title, paragraphs));
    // Not synced to the disk: a run writes up to 100,000 of these.
    return WriteBytesReplacing(path, bytes);
}
