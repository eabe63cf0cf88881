#pragma once

#include <QString>

// Path of the number-th file of a Multiple Spin run: folder, the platform separator, the
// article name as entered, number in decimal and ".txt". Every pair of adjacent separators
// is then made one, in a single pass from left to right, so a folder given with a trailing
// separator still yields one separator before the name.
QString MultipleSpinOutputPath(const QString& folder, const QString& articleName, qsizetype number);
