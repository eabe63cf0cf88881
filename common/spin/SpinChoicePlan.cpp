#include "SpinChoicePlan.h"

#include <utility>

void SpinChoicePlan::feed(const char* data, qsizetype size)
{
    if (m_stopped)
        return;
    for (qsizetype i = 0; i < size; ++i) {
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
