#include "SharedBlock.h"

namespace {
// Blocks this small gain too little for the cost of unpacking them.
constexpr qsizetype kSmallest = 1024;
// Fast zlib: a block is read back whole on every access.
constexpr int kLevel = 1;
} // namespace

SharedBlock::SharedBlock(QByteArray bytes) : m_size(bytes.size()), m_plain(std::move(bytes)) {}

QByteArray SharedBlock::bytes() const
{
    QByteArray packed;
    {
        std::lock_guard lock(m_mutex);
        if (m_packed.isEmpty())
            return m_plain;
        packed = m_packed;
    }
    return qUncompress(packed);
}

bool SharedBlock::isCompressed() const
{
    std::lock_guard lock(m_mutex);
    return !m_packed.isEmpty();
}

qsizetype SharedBlock::memoryBytes() const
{
    std::lock_guard lock(m_mutex);
    return m_packed.isEmpty() ? m_plain.capacity() : m_packed.capacity();
}

void SharedBlock::compress()
{
    QByteArray plain;
    {
        std::lock_guard lock(m_mutex);
        if (!m_packed.isEmpty() || m_size < kSmallest)
            return;
        plain = m_plain;
    }
    QByteArray packed = qCompress(plain, kLevel);
    if (packed.isEmpty() || packed.size() > m_size - m_size / 8)
        return;
    packed.squeeze();
    std::lock_guard lock(m_mutex);
    m_packed = std::move(packed);
    m_plain = QByteArray();
}
