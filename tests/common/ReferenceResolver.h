#pragma once

// The resolver as a plain loop over the whole text: find the first closing brace, the
// nearest opening brace before it, replace that token by one alternative, start again.
// Slow (a rebuild per token) but obviously right; the fast resolver must match it.

#include "RandomSource.h"
#include "SplitText.h"

#include <QString>
#include <QStringList>

inline QString ResolveByRepeatedScan(QString text, RandomSource& random)
{
    if (text.isEmpty())
        return text;
    for (;;) {
        random.Reseed();
        const qsizetype close = text.indexOf(u'}');
        if (close < 0)
            return text;
        const qsizetype open = close == 0 ? -1 : text.lastIndexOf(u'{', close - 1);
        if (open < 0)
            return text;
        const QStringList alternatives = SplitText(QStringLiteral("|"), text.mid(open + 1, close - open - 1));
        const auto chosen = random.RandomBelow(std::uint32_t(alternatives.size()));
        text = text.left(open) + alternatives.at(qsizetype(chosen)) + text.mid(close + 1);
    }
}
