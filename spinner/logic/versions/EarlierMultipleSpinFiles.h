#pragma once

#include "EarlierRunFiles.h"

#include <QString>

// The files of folder that a Multiple Spin run of at most count versions named articleName
// would replace (articleName1.txt to articleName<count>.txt), and those of the same kind
// numbered above count, which it leaves. The folder is listed once, however large count is.
EarlierRunFiles FindEarlierMultipleSpinFiles(const QString& folder, const QString& articleName,
                                             qsizetype count);

// The question to ask when there are any.
QString EarlierMultipleSpinFilesQuestion(const EarlierRunFiles& files, const QString& articleName,
                                         qsizetype count);
