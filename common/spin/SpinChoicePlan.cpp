#include "SpinChoicePlan.h"

#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// The place of the next "{", "|" or "}" (the consecutive codes 0x7B..0x7D) from i on, or n.
qsizetype nextReserved(const char* p, qsizetype i, qsizetype n)
{
#ifdef __SSE2__
    const __m128i open = _mm_set1_epi8('{');
    const __m128i two = _mm_set1_epi8(2);
    for (; i + 16 <= n; i += 16) {
        const __m128i offset = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), open);
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(offset, two), offset));
        if (mask)
            return i + __builtin_ctz(unsigned(mask));
    }
#endif
    while (i < n && unsigned(static_cast<unsigned char>(p[i]) - '{') > 2)
        ++i;
    return i;
}

} // namespace

void SpinChoicePlan::feed(const char* data, qsizetype size)
{
    if (m_stopped)
        return;
    for (qsizetype i = 0; (i = nextReserved(data, i, size)) < size; ++i) {
        const char c = data[i];
        if (c == '{') {
            m_opens.push({m_next - m_top, 0});
            m_top = m_next++;
        } else if (c == '|') {
            if (!m_opens.empty())
                ++m_opens.top().bars;
        } else if (c == '}') {
            if (m_opens.empty()) {
                m_stopped = true;
                return;
            }
            const Open token = std::as_const(m_opens).top();
            m_random.Reseed();
            m_choices.write(m_top, m_random.RandomBelow(token.bars + 1));
            m_top -= token.below;
            m_opens.pop();
        }
    }
}
