#pragma once

#include "CommandLine.h"

#include <QString>

// Collects output that may run to many megabytes and writes it in large pieces, so neither
// a whole listing is held in memory nor every line costs a write.
class ChunkedStdout {
public:
    ChunkedStdout() { m_pending.reserve(kChunk + kChunk / 4); }
    ~ChunkedStdout() { flush(); }
    ChunkedStdout(const ChunkedStdout&) = delete;
    ChunkedStdout& operator=(const ChunkedStdout&) = delete;

    // The text to append to; call written() after each addition.
    QString& text() { return m_pending; }
    // False once standard output has failed: there is no use in making more.
    bool written() { return m_pending.size() < kChunk || flush(); }
    bool flush()
    {
        if (m_pending.isEmpty())
            return true;
        const bool ok = WriteStdout(m_pending);
        m_pending.clear();
        return ok;
    }

private:
    static constexpr qsizetype kChunk = 1 << 18;
    QString m_pending;
};
