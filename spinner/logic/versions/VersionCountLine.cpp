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

QString PowerOfTen(const QString& decimal)
{
    int mantissa = decimal.left(3).toInt();
    qsizetype exponent = decimal.size() - 1;
    if (decimal.at(3) >= u'5')
        ++mantissa;
    if (mantissa == 1000) {
        mantissa = 100;
        ++exponent;
    }
    return QStringLiteral("%1.%2 \u00d7 10^%3")
        .arg(mantissa / 100)
        .arg(mantissa % 100, 2, 10, QLatin1Char('0'))
        .arg(exponent);
}

QString VersionCountLine(const QString& article)
{
    constexpr qsizetype kMostGroupedDigits = 15;
    const QString count = CountSpinVersions(article);
    // One version is every article's least: no "up to" there.
    if (count == QLatin1String("1"))
        return QStringLiteral("This article can produce 1 version.");
    const QString shown = count.size() <= kMostGroupedDigits ? GroupDigits(count) : PowerOfTen(count);
    return QStringLiteral("This article can produce up to ") + shown + QStringLiteral(" versions.");
}
