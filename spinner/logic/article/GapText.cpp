#include "GapText.h"

#include <algorithm>
#include <cstring>

qsizetype GapText::spareFor(qsizetype size)
{
    // A hundred-and-twenty-eighth of the text: less than one per cent more memory, and a
    // text of any size takes thousands of keys before its buffer grows.
    return std::max<qsizetype>(4096, size / 128);
}

void GapText::assign(QString text)
{
    // Kept as it is, shared or not, until the first edit makes room.
    m_buffer = std::move(text);
    m_gapStart = m_buffer.size();
    m_gapEnd = m_buffer.size();
}

GapView GapText::view() const
{
    const QStringView all(m_buffer);
    return GapView(all.first(m_gapStart), all.sliced(m_gapEnd));
}

QString GapText::toString() const
{
    moveGap(size());
    // Capacity is kept: the next edit grows the gap in place.
    m_buffer.truncate(m_gapStart);
    m_gapEnd = m_gapStart;
    return m_buffer;
}

void GapText::moveGap(qsizetype position) const
{
    char16_t* data = reinterpret_cast<char16_t*>(m_buffer.data());
    if (position < m_gapStart) {
        const qsizetype count = m_gapStart - position;
        std::memmove(data + m_gapEnd - count, data + position, size_t(count) * sizeof(char16_t));
        m_gapStart -= count;
        m_gapEnd -= count;
    } else if (position > m_gapStart) {
        const qsizetype count = position - m_gapStart;
        std::memmove(data + m_gapStart, data + m_gapEnd, size_t(count) * sizeof(char16_t));
        m_gapStart += count;
        m_gapEnd += count;
    }
}

void GapText::growGap(qsizetype needed)
{
    if (gapLength() >= needed)
        return;
    const qsizetype tail = m_buffer.size() - m_gapEnd;
    const qsizetype newSize = size() + needed + spareFor(size() + needed);
    // Exactly this much (a plain resize would round a large buffer up to a power of two);
    // a buffer of its own grows in place where the allocator can.
    m_buffer.reserve(newSize);
    m_buffer.resize(newSize);
    char16_t* data = reinterpret_cast<char16_t*>(m_buffer.data());
    std::memmove(data + newSize - tail, data + m_gapEnd, size_t(tail) * sizeof(char16_t));
    m_gapEnd = newSize - tail;
}

void GapText::replace(qsizetype from, qsizetype removed, QStringView added)
{
    // The room first: a buffer still shared is copied once, with the gap where it was.
    growGap(added.size() - removed);
    moveGap(from);
    m_gapEnd += removed;
    std::copy(added.begin(), added.end(), reinterpret_cast<QChar*>(m_buffer.data()) + m_gapStart);
    m_gapStart += added.size();
}
