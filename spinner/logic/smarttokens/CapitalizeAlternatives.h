#pragma once

#include <QString>

// "{k|a1|a2}" with the first letter of every piece raised when it is one of a to z; the
// rest of each piece and empty pieces stay as they are.
QString CapitalizeAlternatives(const QString& token);
