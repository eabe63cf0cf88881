#include "OutputPath.h"

#include <QDir>

QString MultipleSpinOutputPath(const QString& folder, const QString& articleName, qsizetype number)
{
    const QChar separator = QDir::separator();
    QString path = folder + separator + articleName + QString::number(number) + QLatin1String(".txt");
    // replace() scans left to right over non-overlapping matches: three separators become two.
    return path.replace(QString(2, separator), QString(separator));
}
