#include "BlockCompressor.h"

#include "SharedBlock.h"

#include <algorithm>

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
    bool turn = false;
    {
        std::lock_guard lock(m_mutex);
        for (const std::weak_ptr<SharedBlock>& weak : blocks) {
            if (const std::shared_ptr<SharedBlock> block = weak.lock()) {
                m_queue.push_back({weak, block->size()});
                m_waitingBytes += block->size();
            }
        }
        if (m_waitingBytes > WaitingBytes)
            dropReleased();
        turn = hasTurn();
    }
    if (turn)
        m_wake.notify_one();
}

void BlockCompressor::dropReleased()
{
    std::erase_if(m_queue, [](const Waiting& waiting) { return waiting.block.expired(); });
    m_waitingBytes = 0;
    for (const Waiting& waiting : m_queue)
        m_waitingBytes += waiting.bytes;
}

void BlockCompressor::waitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    m_flushing = true;
    m_wake.notify_one();
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
    m_flushing = false;
}

void BlockCompressor::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || hasTurn(); });
        if (m_stop)
            return;
        const Waiting waiting = m_queue.front();
        m_queue.pop_front();
        m_waitingBytes -= waiting.bytes;
        const std::shared_ptr<SharedBlock> block = waiting.block.lock();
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
