#include "EarlierMultipleSpinFiles.h"

#include <QDir>

#include <algorithm>

EarlierRunFiles FindEarlierMultipleSpinFiles(const QString& folder, const QString& articleName,
                                             qsizetype count)
{
    EarlierRunFiles found;
    const QLatin1String extension(".txt");
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!name.startsWith(articleName) || !name.endsWith(extension))
            continue;
        const QStringView digits =
            QStringView(name).mid(articleName.size(), name.size() - articleName.size() - extension.size());
        // The numbers a run writes: decimal, without leading zeros.
        if (digits.isEmpty() || digits.front() == u'0'
            || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            continue;
        bool ok = false;
        const qlonglong number = digits.toLongLong(&ok);
        if (!ok || number <= 0)
            continue;
        if (number <= count)
            ++found.replaced;
        else
            ++found.beyond;
    }
    return found;
}

QString EarlierMultipleSpinFilesQuestion(const EarlierRunFiles& files, const QString& articleName,
                                         qsizetype count)
{
    const QString first = articleName + QStringLiteral("1.txt");
    return EarlierRunFilesQuestion(
        files, count == 1 ? first
                          : first + QStringLiteral(" to ") + articleName + QString::number(count)
                                + QStringLiteral(".txt"));
}
