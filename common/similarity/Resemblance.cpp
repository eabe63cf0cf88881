#include "Resemblance.h"

#include "ShingleSet.h"

#include <cmath>

Resemblance Resemblance::of(const ShingleSet& a, const ShingleSet& b)
{
    const qsizetype shared = ShingleSet::sharedCount(a.hashes(), b.hashes());
    return {shared, a.size() + b.size() - shared};
}

double Resemblance::percent() const
{
    return total == 0 ? 100.0 : 100.0 * double(shared) / double(total);
}

bool Resemblance::isAbove(int percentLimit) const
{
    if (total == 0)
        return percentLimit < 100;
    return qint64(shared) * 100 > qint64(percentLimit) * qint64(total);
}

bool Resemblance::exceeds(const Resemblance& other) const
{
    // Without words both count as 1 of 1.
    const qint64 s = total == 0 ? 1 : shared, t = total == 0 ? 1 : total;
    const qint64 os = other.total == 0 ? 1 : other.shared, ot = other.total == 0 ? 1 : other.total;
    return s * ot > os * t;
}

QString Resemblance::text() const
{
    return FormatPercent(percent());
}

QString FormatPercent(double percent)
{
    qint64 hundredths = std::llround(percent * 100.0);
    if (hundredths >= 10000 && percent < 100.0)
        hundredths = 9999;
    else if (hundredths <= 0 && percent > 0.0)
        hundredths = 1;
    QString result = QString::number(hundredths / 100);
    if (const qint64 fraction = hundredths % 100) {
        result += u'.' + QString::number(fraction / 10);
        if (fraction % 10)
            result += QString::number(fraction % 10);
    }
    return result + u'%';
}
