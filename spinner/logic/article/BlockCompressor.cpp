#include "BlockCompressor.h"

#include "SharedBlock.h"

BlockCompressor::BlockCompressor() : m_thread([this] { work(); }) {}

BlockCompressor::~BlockCompressor()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void BlockCompressor::add(const std::vector<std::weak_ptr<SharedBlock>>& blocks)
{
    if (blocks.empty())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_queue.insert(m_queue.end(), blocks.begin(), blocks.end());
    }
    m_wake.notify_one();
}

void BlockCompressor::waitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
}

void BlockCompressor::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_stop)
            return;
        const std::shared_ptr<SharedBlock> block = m_queue.front().lock();
        m_queue.pop_front();
        m_busy = true;
        lock.unlock();
        if (block)
            block->compress();
        lock.lock();
        m_busy = false;
        if (m_queue.empty())
            m_idle.notify_all();
    }
}
