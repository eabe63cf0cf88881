#include "SpinResolver.h"

#include <cstring>
#include <vector>

namespace {

struct OpenToken {
    qsizetype position; // of the "{" in the output
    std::size_t firstBar; // index into the bar list of this token's first separator
};

bool isSpecial(char16_t c)
{
    return c == u'{' || c == u'}' || c == u'|';
}

} // namespace

// One left-to-right pass: plain runs are copied to the output, the positions of the open
// braces and of the bars inside them are kept on stacks, and a closing brace replaces its
// token in the output by the chosen alternative. This gives the same text and the same
// draws as resolving the first innermost token again and again, in linear time and
// without recursion.
QString ResolveSpinText(const QString& text, RandomSource& random)
{
    if (text.isEmpty())
        return text;
    const qsizetype n = text.size();
    const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
    if (!text.contains(u'}')) {
        random.Reseed();
        return text;
    }

    QString result(n, Qt::Uninitialized); // resolving never makes the text longer
    char16_t* out = reinterpret_cast<char16_t*>(result.data());
    qsizetype length = 0;
    std::vector<OpenToken> opens;
    std::vector<qsizetype> bars;

    qsizetype i = 0;
    while (i < n) {
        qsizetype j = i;
        while (j < n && !isSpecial(in[j]))
            ++j;
        std::memcpy(out + length, in + i, std::size_t(j - i) * sizeof(char16_t));
        length += j - i;
        i = j;
        if (i == n)
            break;

        const char16_t c = in[i];
        if (c == u'{') {
            opens.push_back({length, bars.size()});
            out[length++] = c;
            ++i;
        } else if (c == u'|') {
            if (!opens.empty())
                bars.push_back(length);
            out[length++] = c;
            ++i;
        } else {
            if (opens.empty()) {
                // A stray closing brace: it and the rest stay as they are.
                std::memcpy(out + length, in + i, std::size_t(n - i) * sizeof(char16_t));
                length += n - i;
                break;
            }
            const OpenToken token = opens.back();
            opens.pop_back();
            const auto separators = static_cast<std::uint32_t>(bars.size() - token.firstBar);
            random.Reseed();
            const std::uint32_t chosen = random.RandomBelow(separators + 1);
            const qsizetype from = chosen == 0 ? token.position + 1
                                               : bars[token.firstBar + chosen - 1] + 1;
            const qsizetype to = chosen == separators ? length : bars[token.firstBar + chosen];
            std::memmove(out + token.position, out + from, std::size_t(to - from) * sizeof(char16_t));
            length = token.position + (to - from);
            bars.resize(token.firstBar);
            ++i;
        }
    }
    random.Reseed(); // the last step, which finds nothing left to resolve
    result.resize(length);
    return result;
}
