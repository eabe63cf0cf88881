#include "VersionCountLine.h"

#include "SpinCount.h"

QString GroupDigits(const QString& decimal)
{
    QString grouped;
    grouped.reserve(decimal.size() + decimal.size() / 3);
    for (qsizetype i = 0; i < decimal.size(); ++i) {
        if (i > 0 && (decimal.size() - i) % 3 == 0)
            grouped.append(u',');
        grouped.append(decimal.at(i));
    }
    return grouped;
}

QString VersionCountLine(const QString& article)
{
    const QString count = CountSpinVersions(article);
    const QString noun = count == QLatin1String("1") ? QStringLiteral(" version.")
                                                     : QStringLiteral(" versions.");
    return QStringLiteral("This article can produce ") + GroupDigits(count) + noun;
}
