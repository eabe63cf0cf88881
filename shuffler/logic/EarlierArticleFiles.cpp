#include "EarlierArticleFiles.h"

#include "ArticleFile.h"
#include "SourceLines.h"
#include "TrimText.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

// The name part of an article file for title: what follows "(N) " up to ".txt".
QString NamePart(const ShufflerSettings& settings, const QString& title)
{
    const QString name = QFileInfo(ArticleFilePath(settings, 1, title)).fileName();
    return name.mid(4, name.size() - 8);
}

} // namespace

EarlierRunFiles FindEarlierArticleFiles(const ShufflerSettings& settings, const QString& titlesText)
{
    QSet<QString> parts;
    if (settings.RSPrefixFileName) {
        parts.insert(NamePart(settings, QString()));
    } else {
        if (settings.RSRandomTitle)
            for (const QString& title : SourceEntries(titlesText))
                parts.insert(NamePart(settings, title));
        parts.insert(NamePart(settings, settings.RSFixedTitle ? settings.FixedTitle : QString()));
    }
    EarlierRunFiles found;
    const QString folder = TrimText(settings.BrowseRSOutputFolder);
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!name.startsWith(u'(') || !name.endsWith(QLatin1String(".txt")))
            continue;
        const qsizetype close = name.indexOf(QLatin1String(") "));
        if (close < 2)
            continue;
        const QStringView digits = QStringView(name).mid(1, close - 1);
        if (digits.front() == u'0'
            || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            continue;
        if (!parts.contains(name.mid(close + 2, name.size() - close - 2 - 4)))
            continue;
        if (digits.toLongLong() <= settings.RSArticlesToCreate)
            ++found.replaced;
        else
            ++found.beyond;
    }
    return found;
}

QString EarlierArticleFilesQuestion(const EarlierRunFiles& files, const ShufflerSettings& settings)
{
    const QString last = QString::number(settings.RSArticlesToCreate);
    const QString names = settings.RSPrefixFileName
        ? QStringLiteral("(1) %1.txt").arg(settings.RSPrefix)
            + (settings.RSArticlesToCreate > 1 ? QStringLiteral(" to (%1) %2.txt").arg(last, settings.RSPrefix)
                                               : QString())
        : QStringLiteral("(1) to (%1) with a title").arg(last);
    return EarlierRunFilesQuestion(files, names);
}
