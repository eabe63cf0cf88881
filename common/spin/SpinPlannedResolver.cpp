#include "SpinPlannedResolver.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

bool isSpecial(char c)
{
    return unsigned(static_cast<unsigned char>(c) - '{') <= 2 || c == '\r' || c == '\n';
}

// The place of the next "{", "|", "}", CR or LF from i on, or n.
qsizetype nextSpecial(const char* p, qsizetype i, qsizetype n)
{
#ifdef __SSE2__
    const __m128i open = _mm_set1_epi8('{');
    const __m128i two = _mm_set1_epi8(2);
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 <= n; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i offset = _mm_sub_epi8(block, open);
        const __m128i reserved = _mm_cmpeq_epi8(_mm_min_epu8(offset, two), offset);
        const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf));
        const int mask = _mm_movemask_epi8(_mm_or_si128(reserved, breaks));
        if (mask)
            return i + __builtin_ctz(unsigned(mask));
    }
#endif
    while (i < n && !isSpecial(p[i]))
        ++i;
    return i;
}

} // namespace

bool SpinPlannedResolver::writing() const
{
    if (m_passedOver > 0)
        return false;
    if (m_stray || m_opens.empty())
        return true;
    const Open& top = m_opens.top();
    return top.current == top.chosen;
}

void SpinPlannedResolver::feed(const char* in, qsizetype n)
{
    if (n == 0)
        return;
    m_fed = true;
    if (m_out.size() < 2 * n)
        m_out.resize(2 * n); // a lone CR or LF becomes two bytes
    char* const out = m_out.data();
    qsizetype length = 0;
    bool write = writing();

    for (qsizetype i = 0; i < n; ++i) {
        // Plain text is written or passed over a run at a time.
        const qsizetype end = nextSpecial(in, i, n);
        if (end > i) {
            if (write) {
                std::memcpy(out + length, in + i, std::size_t(end - i));
                length += end - i;
            }
            m_last = in[end - 1];
            i = end;
            if (i == n)
                break;
        }
        const char c = in[i];
        const char last = m_last;
        m_last = c;
        if (c == '\r' || c == '\n') {
            if (write && !(c == '\n' && last == '\r')) {
                out[length++] = '\r';
                out[length++] = '\n';
            }
            continue;
        }
        if (m_stray) {
            out[length++] = c;
            continue;
        }
        if (c == '{') {
            const std::optional<std::uint32_t> chosen = m_choices.read(m_next++);
            if (!chosen) {
                // A brace that never closes is text.
                if (write)
                    out[length++] = c;
            } else if (write) {
                m_opens.push({*chosen, 0});
            } else {
                ++m_passedOver;
            }
        } else if (c == '|') {
            if (m_passedOver > 0)
                continue;
            if (m_opens.empty())
                out[length++] = c;
            else
                ++m_opens.top().current;
        } else if (m_passedOver > 0) {
            --m_passedOver;
        } else if (!m_opens.empty()) {
            m_opens.pop();
        } else {
            m_stray = true; // this brace and the rest stay as they are
            out[length++] = c;
        }
        write = writing();
    }
    if (length > 0)
        m_sink(out, length);
}

void SpinPlannedResolver::finish()
{
    if (!m_fed)
        return;
    if (m_last != '\r' && m_last != '\n')
        feed("\r\n", 2);
    m_random.Reseed(); // the last step, which finds nothing left to resolve
    m_out = QByteArray();
}
