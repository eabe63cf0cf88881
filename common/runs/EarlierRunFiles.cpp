#include "EarlierRunFiles.h"

#include "RunProgress.h"

QString EarlierRunFilesQuestion(const EarlierRunFiles& files, const QString& names)
{
    const QString count = RunProgress::countText(files.replaced);
    QString text = files.replaced == 1
        ? QStringLiteral("This folder already holds 1 file named as this run names its articles, %1. "
                         "It will be replaced.")
              .arg(names)
        : QStringLiteral("This folder already holds %1 files named as this run names its articles, %2. "
                         "They will be replaced.")
              .arg(count, names);
    text += QStringLiteral("\r\n");
    if (files.beyond > 0)
        text += QStringLiteral("%1 more of an earlier, longer run will stay beside the new ones, "
                               "as will any this run does not reach.")
                    .arg(RunProgress::countText(files.beyond));
    else
        text += QStringLiteral("Files of an earlier, longer run that this run does not reach stay "
                               "beside the new ones.");
    return text + QStringLiteral("\r\nWrite the articles into this folder?");
}
