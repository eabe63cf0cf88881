#pragma once

#include <QString>

#include <iterator>
#include <random>

// About bytes characters of prose from a small vocabulary holding tokens, each with
// alternatives choices of one word, and a line break after every sixth token.
inline QString BenchArticle(qsizetype bytes, int tokens, int alternatives)
{
    static const char* const kWords[] = {"the", "writer", "published", "a", "short", "article", "about",
                                         "gardens", "in", "spring", "and", "readers", "liked", "it", "much"};
    std::mt19937 gen(11);
    QString text;
    const qsizetype plainPerToken = (bytes - tokens * alternatives * 8) / (tokens + 1);
    for (int t = 0; t <= tokens; ++t) {
        const qsizetype stop = text.size() + plainPerToken;
        while (text.size() < stop)
            text += QString::fromLatin1(kWords[gen() % std::size(kWords)]) + u' ';
        if (t == tokens)
            break;
        text += u'{';
        for (int a = 0; a < alternatives; ++a)
            text += (a ? QStringLiteral("|") : QString()) + QStringLiteral("word%1x%2").arg(t).arg(a);
        text += QStringLiteral("} ");
        if (t % 6 == 5)
            text += QStringLiteral("\r\n");
    }
    return text;
}
