#include "MatchCaseKind.h"

namespace {

bool isAsciiCapital(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

} // namespace

int MatchCaseKind(const QString& s)
{
    if (s.isEmpty())
        return 0;
    const int startsCapital = isAsciiCapital(s.front()) ? 1 : 0;
    for (const QChar c : s)
        if (c != u' ' && !isAsciiCapital(c))
            return startsCapital;
    return 2;
}
