#pragma once

#include "Expected.h"
#include "ShufflerSettings.h"

#include <QString>
#include <QList>
#include <QStringView>

// An article file of the Random Shuffler. The path is the trimmed output folder, a
// separator, "(N) ", then the suffix (numbers-and-suffix naming) or the title without the
// characters file names cannot hold, then ".txt".
QString ArticleFilePath(const ShufflerSettings& settings, int number, const QString& title);

// The title and an empty line when there is a title and it is to be inserted, then the
// paragraphs with an empty line between neighbours; every line followed by CR LF. The
// paragraphs are views of the run's tips, which outlive the article.
QString ArticleFileText(const ShufflerSettings& settings, const QString& title,
                        const QList<QStringView>& paragraphs);

// Writes one article, replacing a file of the same name only once the new one is written
// whole; the settings are read now.
Status WriteArticleFile(const ShufflerSettings& settings, int number, const QString& title,
                        const QList<QStringView>& paragraphs);
