#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class SharedBlock;

// Compresses the blocks handed to it on a thread of its own, oldest first, so that
// snapshots cost the typing nothing. Blocks dropped before their turn are skipped.
class BlockCompressor {
public:
    BlockCompressor();
    ~BlockCompressor();
    BlockCompressor(const BlockCompressor&) = delete;
    BlockCompressor& operator=(const BlockCompressor&) = delete;

    void add(const std::vector<std::weak_ptr<SharedBlock>>& blocks);
    // Returns once every block handed in so far has had its turn.
    void waitUntilIdle();

private:
    void work();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::weak_ptr<SharedBlock>> m_queue;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;
};
