#pragma once

#include "EarlierRunFiles.h"
#include "ShufflerSettings.h"

#include <QString>

// The files of the output folder that a Random Shuffler run with these settings may
// replace: "(N) NAME.txt" with N from 1 to the article count and NAME the suffix, or, when
// titles name the files, the name any of its possible titles gives. Files of that kind
// numbered above the count are those it leaves.
EarlierRunFiles FindEarlierArticleFiles(const ShufflerSettings& settings, const QString& titlesText);

QString EarlierArticleFilesQuestion(const EarlierRunFiles& files, const ShufflerSettings& settings);
