#pragma once

#include <QtGlobal>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class SharedBlock;

// Compresses the blocks handed to it on a thread of its own, oldest first, so that
// snapshots cost the typing nothing. A block waits its turn while the blocks waiting hold
// no more than a few megabytes: typing in one place makes a block a key, and each is let
// go once the ring has moved on past it, so most are never worth compressing. Blocks
// dropped before their turn are skipped.
class BlockCompressor {
public:
    // Plain bytes that may wait uncompressed.
    static constexpr qsizetype WaitingBytes = 2 * 1024 * 1024;

    BlockCompressor();
    ~BlockCompressor();
    BlockCompressor(const BlockCompressor&) = delete;
    BlockCompressor& operator=(const BlockCompressor&) = delete;

    void add(const std::vector<std::weak_ptr<SharedBlock>>& blocks);
    // Compresses every block handed in so far that is still held, and returns once done.
    void waitUntilIdle();

private:
    struct Waiting {
        std::weak_ptr<SharedBlock> block;
        qsizetype bytes = 0;
    };
    void work();
    // Lets go of the blocks no one holds any more.
    void dropReleased();
    bool hasTurn() const { return !m_queue.empty() && (m_flushing || m_waitingBytes > WaitingBytes); }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Waiting> m_queue;
    qsizetype m_waitingBytes = 0;
    bool m_flushing = false;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;
};
