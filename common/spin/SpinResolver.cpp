#include "SpinResolver.h"

#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

struct OpenToken {
    qsizetype position; // of the "{" in the output
    std::size_t firstBar; // index into the bar list of this token's first separator
};

// "{", "|" and "}" are the consecutive codes 0x7B..0x7D.
bool isSpecial(char16_t c)
{
    return char16_t(c - u'{') <= 2;
}

// Copies the plain characters from in[i] on to out[length] and advances both to the next
// brace or bar (or to n).
void copyPlainRun(const char16_t* in, qsizetype& i, qsizetype n, char16_t* out, qsizetype& length)
{
#ifdef __SSE2__
    // Eight characters at a time; the output never runs ahead of the input, so a full
    // block always fits.
    const __m128i bias = _mm_set1_epi16(short(0x8000 - 0x7B));
    const __m128i limit = _mm_set1_epi16(short(-0x8000 + 3));
    while (i + 8 <= n) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + length), block);
        const int mask = _mm_movemask_epi8(_mm_cmplt_epi16(_mm_add_epi16(block, bias), limit));
        if (mask) {
            const int plain = __builtin_ctz(unsigned(mask)) / 2;
            i += plain;
            length += plain;
            return;
        }
        i += 8;
        length += 8;
    }
#endif
    while (i < n && !isSpecial(in[i]))
        out[length++] = in[i++];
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
        copyPlainRun(in, i, n, out, length);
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
