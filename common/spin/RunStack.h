#pragma once

#include <QTemporaryFile>
#include <QDir>
#include <QtGlobal>

#include <deque>
#include <type_traits>
#include <vector>

// A stack that keeps equal neighbours as one entry with a repeat count, so that a run of
// like entries (a thousand nested braces opened the same way) costs one entry. Entries
// that differ cost one each; beyond two chunks of them the bottom ones go to a temporary
// file that has no name, and come back when the stack shrinks to them, so the stack's
// memory stays within a few megabytes however deep it grows. T needs == and plain bytes.
template <typename T>
class RunStack {
public:
    static_assert(std::is_trivially_copyable_v<T>);
    struct Run {
        T value;
        qint64 repeat;
    };
    static constexpr qsizetype kChunk = 1 << 16; // runs moved to and from the file at once

    bool empty() const { return m_size == 0; }
    // Entries, repeats counted.
    qint64 size() const { return m_size; }
    // Runs held in memory: what the stack costs.
    qsizetype runs() const { return qsizetype(m_runs.size()); }
    // Runs in all, those in the file included.
    qint64 allRuns() const { return m_spilled + qint64(m_runs.size()); }

    void push(const T& value)
    {
        // The top may have come to equal the run below it since it was taken out.
        if (m_runs.size() >= 2 && m_runs.back().value == m_runs[m_runs.size() - 2].value) {
            m_runs[m_runs.size() - 2].repeat += m_runs.back().repeat;
            m_runs.pop_back();
        }
        ++m_size;
        if (!m_runs.empty() && m_runs.back().value == value) {
            ++m_runs.back().repeat;
            return;
        }
        m_runs.push_back({value, 1});
        if (qsizetype(m_runs.size()) > 2 * kChunk)
            spill();
    }
    const T& top() const { return m_runs.back().value; }
    // The top entry to change, taken out of its run first.
    T& top()
    {
        Run& run = m_runs.back();
        if (run.repeat > 1) {
            --run.repeat;
            const T copy = run.value;
            m_runs.push_back({copy, 1});
        }
        return m_runs.back().value;
    }
    void pop()
    {
        --m_size;
        if (--m_runs.back().repeat == 0)
            m_runs.pop_back();
        if (m_runs.empty() && m_spilled > 0)
            unspill();
    }

    // The runs from the bottom up, each read once in turn.
    class BottomUp {
    public:
        explicit BottomUp(const RunStack& stack) : m_stack(stack) {}
        bool atEnd() const { return m_next >= m_stack.allRuns(); }
        Run next()
        {
            const qint64 k = m_next++;
            if (k >= m_stack.m_spilled)
                return m_stack.m_runs[std::size_t(k - m_stack.m_spilled)];
            if (k < m_from || k >= m_from + qint64(m_buffer.size())) {
                m_from = k - k % kChunk;
                m_buffer.resize(std::size_t(std::min<qint64>(kChunk, m_stack.m_spilled - m_from)));
                m_stack.readRuns(m_from, m_buffer.data(), qsizetype(m_buffer.size()));
            }
            return m_buffer[std::size_t(k - m_from)];
        }

    private:
        const RunStack& m_stack;
        qint64 m_next = 0;
        qint64 m_from = 0;
        std::vector<Run> m_buffer;
    };

private:
    void spill()
    {
        if (m_noFile)
            return;
        if (!m_file.isOpen()) {
            m_file.setFileTemplate(QDir::tempPath() + QStringLiteral("/.wordloom-stack-XXXXXX"));
            if (!m_file.open()) {
                m_noFile = true; // the stack stays in memory
                return;
            }
            QFile::remove(m_file.fileName()); // nothing stays behind, however the run ends
        }
        std::vector<Run> chunk(m_runs.begin(), m_runs.begin() + kChunk);
        const qint64 bytes = qint64(chunk.size() * sizeof(Run));
        if (!m_file.seek(m_spilled * qint64(sizeof(Run)))
            || m_file.write(reinterpret_cast<const char*>(chunk.data()), bytes) != bytes) {
            // A full disk: the stack grows in memory from here on. The file stays open, for
            // it has no name and holds the chunks spilled before.
            m_noFile = true;
            return;
        }
        m_runs.erase(m_runs.begin(), m_runs.begin() + kChunk);
        m_spilled += kChunk;
    }
    void unspill()
    {
        std::vector<Run> chunk(static_cast<std::size_t>(kChunk));
        m_spilled -= kChunk;
        readRuns(m_spilled, chunk.data(), kChunk);
        m_runs.assign(chunk.begin(), chunk.end());
    }
    // The file was written by this stack and has no name: a read fails only with the disk.
    void readRuns(qint64 from, Run* into, qsizetype count) const
    {
        const qint64 bytes = qint64(count) * qint64(sizeof(Run));
        if (!m_file.seek(from * qint64(sizeof(Run))) || m_file.read(reinterpret_cast<char*>(into), bytes) != bytes)
            qFatal("A temporary file could not be read back: %s", qPrintable(m_file.errorString()));
    }

    std::deque<Run> m_runs; // the top runs
    qint64 m_size = 0;
    qint64 m_spilled = 0; // runs in the file, below those in memory
    mutable QTemporaryFile m_file;
    bool m_noFile = false;
};
