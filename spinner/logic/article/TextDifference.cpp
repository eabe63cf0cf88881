#include "TextDifference.h"

#include <algorithm>
#include <cstring>

namespace {

// Length of the common start of a and b, at most limit; compared in blocks with memcmp,
// which is far faster than a loop over characters on long texts.
qsizetype commonPrefix(const QChar* a, const QChar* b, qsizetype limit)
{
    constexpr qsizetype Block = 512;
    qsizetype i = 0;
    while (i + Block <= limit && std::memcmp(a + i, b + i, Block * sizeof(QChar)) == 0)
        i += Block;
    while (i < limit && a[i] == b[i])
        ++i;
    return i;
}

// Length of the common end of a (of length na) and b (of length nb), at most limit.
qsizetype commonSuffix(const QChar* a, qsizetype na, const QChar* b, qsizetype nb,
                       qsizetype limit)
{
    constexpr qsizetype Block = 512;
    qsizetype i = 0;
    while (i + Block <= limit
           && std::memcmp(a + na - i - Block, b + nb - i - Block, Block * sizeof(QChar)) == 0)
        i += Block;
    while (i < limit && a[na - 1 - i] == b[nb - 1 - i])
        ++i;
    return i;
}

} // namespace

TextDifference FindTextDifference(const QString& from, const QString& to)
{
    const qsizetype nf = from.size();
    const qsizetype nt = to.size();
    if (from.constData() == to.constData() && nf == nt)
        return {nf, 0, {}};
    qsizetype prefix = commonPrefix(from.constData(), to.constData(), std::min(nf, nt));
    // A break is one unit to the editor: the stretch starts before a CR whose LF differs.
    if (prefix > 0 && from[prefix - 1] == u'\r')
        --prefix;
    qsizetype suffix = commonSuffix(from.constData(), nf, to.constData(), nt,
                                    std::min(nf, nt) - prefix);
    if (suffix > 0 && from[nf - suffix] == u'\n')
        --suffix;
    return {prefix, nf - prefix - suffix, to.mid(prefix, nt - prefix - suffix)};
}
