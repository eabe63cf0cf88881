#include "SpinStreamResolver.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Output is handed on once this much is settled; a token open across it holds it back.
constexpr qsizetype FlushSize = 1 << 16;

bool isSpecial(unsigned char c)
{
    return unsigned(c - '{') <= 2 || c == '\r' || c == '\n';
}

// Copies bytes from in[i] on to out[length] up to the next brace, bar, CR or LF (or n).
void copyPlainRun(const char* in, qsizetype& i, qsizetype n, char* out, qsizetype& length)
{
#ifdef __SSE2__
    // Sixteen bytes at a time; the output has room for a whole block beyond the input.
    const __m128i open = _mm_set1_epi8('{');
    const __m128i two = _mm_set1_epi8(2);
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    while (i + 16 <= n) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + length), block);
        const __m128i offset = _mm_sub_epi8(block, open);
        const __m128i reserved = _mm_cmpeq_epi8(_mm_min_epu8(offset, two), offset);
        const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf));
        const int mask = _mm_movemask_epi8(_mm_or_si128(reserved, breaks));
        if (mask) {
            const int plain = __builtin_ctz(unsigned(mask));
            i += plain;
            length += plain;
            return;
        }
        i += 16;
        length += 16;
    }
#endif
    while (i < n && !isSpecial(static_cast<unsigned char>(in[i])))
        out[length++] = in[i++];
}

} // namespace

SpinStreamResolver::SpinStreamResolver(RandomSource& random, Sink sink)
    : m_random(random), m_sink(std::move(sink))
{
}

void SpinStreamResolver::setUnclosedBraces(const UnclosedBraceScan& braces, qint64 base)
{
    m_unclosed.emplace(braces);
    m_position = base;
}

void SpinStreamResolver::feed(const char* in, qsizetype n)
{
    if (n == 0)
        return;
    const qint64 start = m_position;
    m_position += n;
    m_fed = true;
    // A lone LF becomes two bytes; a plain run may write one block past its end.
    const qsizetype needed = m_length + 2 * n + 16;
    if (m_out.size() < needed)
        m_out.resize(std::max(needed, m_out.size() + m_out.size() / 2));
    char* out = m_out.data();

    qsizetype i = 0;
    while (i < n) {
        if (m_stray) {
            // Only the breaks still change.
            const char c = in[i++];
            if (c == '\n' && m_last == '\r') {
                m_last = c;
                continue;
            }
            m_last = c;
            if (c == '\r' || c == '\n') {
                out[m_length++] = '\r';
                out[m_length++] = '\n';
            } else {
                out[m_length++] = c;
            }
            continue;
        }
        const qsizetype from = i;
        copyPlainRun(in, i, n, out, m_length);
        if (i > from)
            m_last = in[i - 1];
        if (i == n)
            break;
        const char c = in[i++];
        if (c == '\r' || c == '\n') {
            if (!(c == '\n' && m_last == '\r')) {
                out[m_length++] = '\r';
                out[m_length++] = '\n';
            }
        } else if (c == '{') {
            if (!m_unclosed || !m_unclosed->isUnclosed(start + i - 1))
                m_opens.push_back({m_length, m_bars.size()});
            out[m_length++] = c;
        } else if (c == '|') {
            if (!m_opens.empty())
                m_bars.push_back(m_length);
            out[m_length++] = c;
        } else if (m_opens.empty()) {
            m_stray = true; // this brace and the rest stay as they are
            out[m_length++] = c;
        } else {
            closeToken();
        }
        m_last = c;
    }
    flushIfSettled();
}

void SpinStreamResolver::closeToken()
{
    char* out = m_out.data();
    const OpenToken token = m_opens.back();
    m_opens.pop_back();
    const auto separators = static_cast<std::uint32_t>(m_bars.size() - token.firstBar);
    m_random.Reseed();
    const std::uint32_t chosen = m_random.RandomBelow(separators + 1);
    const qsizetype from = chosen == 0 ? token.position + 1 : m_bars[token.firstBar + chosen - 1] + 1;
    const qsizetype to = chosen == separators ? m_length : m_bars[token.firstBar + chosen];
    std::memmove(out + token.position, out + from, std::size_t(to - from));
    m_length = token.position + (to - from);
    m_bars.resize(token.firstBar);
}

void SpinStreamResolver::flushIfSettled()
{
    if (m_length >= FlushSize && m_opens.empty()) {
        m_sink(m_out.constData(), m_length);
        m_length = 0;
    }
}

void SpinStreamResolver::finish()
{
    if (!m_fed)
        return;
    if (m_last != '\r' && m_last != '\n')
        feed("\r\n", 2);
    m_random.Reseed(); // the last step, which finds nothing left to resolve
    if (m_length > 0)
        m_sink(m_out.constData(), m_length);
    m_length = 0;
    m_out = QByteArray();
}
