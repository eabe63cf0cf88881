#include "DrawPool.h"

DrawPool::DrawPool(QStringList entries) : m_entries(std::move(entries))
{
    m_topBit = 1;
    while (m_topBit * 2 <= m_entries.size())
        m_topBit *= 2;
    refill();
}

void DrawPool::refill()
{
    const qsizetype n = m_entries.size();
    m_tree.assign(std::size_t(n) + 1, 0);
    for (qsizetype i = 1; i <= n; ++i) {
        m_tree[std::size_t(i)] += 1;
        const qsizetype parent = i + (i & -i);
        if (parent <= n)
            m_tree[std::size_t(parent)] += m_tree[std::size_t(i)];
    }
    m_remaining = n;
}

const QString& DrawPool::take(qsizetype index)
{
    Q_ASSERT(index >= 0 && index < m_remaining);
    // Find the smallest position whose prefix count exceeds index.
    qsizetype position = 0;
    qsizetype before = index;
    for (qsizetype step = m_topBit; step > 0; step /= 2) {
        const qsizetype next = position + step;
        if (next <= m_entries.size() && m_tree[std::size_t(next)] <= before) {
            position = next;
            before -= m_tree[std::size_t(next)];
        }
    }
    const qsizetype found = position + 1;
    for (qsizetype i = found; i <= m_entries.size(); i += i & -i)
        m_tree[std::size_t(i)] -= 1;
    --m_remaining;
    return m_entries.at(found - 1);
}

const QString& DrawPool::draw(RandomSource& random)
{
    return take(random.RandomBelow(static_cast<std::uint32_t>(m_remaining)));
}
