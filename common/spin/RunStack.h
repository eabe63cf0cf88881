#pragma once

#include <QtGlobal>

#include <utility>
#include <vector>

// A stack that keeps equal neighbours as one entry with a repeat count, so that a run of
// like entries (a thousand nested braces opened the same way) costs one entry. T needs ==.
template <typename T>
class RunStack {
public:
    bool empty() const { return m_size == 0; }
    // Entries, repeats counted.
    qint64 size() const { return m_size; }
    // Entries kept, repeats not counted: what the stack costs.
    qsizetype runs() const { return qsizetype(m_runs.size()); }

    void push(const T& value)
    {
        // The top may have come to equal the run below it since it was taken out.
        if (m_runs.size() >= 2 && m_runs.back().first == m_runs[m_runs.size() - 2].first) {
            m_runs[m_runs.size() - 2].second += m_runs.back().second;
            m_runs.pop_back();
        }
        ++m_size;
        if (!m_runs.empty() && m_runs.back().first == value)
            ++m_runs.back().second;
        else
            m_runs.emplace_back(value, 1);
    }
    const T& top() const { return m_runs.back().first; }
    // The top entry to change, taken out of its run first.
    T& top()
    {
        auto& run = m_runs.back();
        if (run.second > 1) {
            --run.second;
            T copy = run.first;
            m_runs.emplace_back(std::move(copy), 1);
        }
        return m_runs.back().first;
    }
    void pop()
    {
        --m_size;
        if (--m_runs.back().second == 0)
            m_runs.pop_back();
    }
    // The runs from the bottom up: each entry and how often it repeats.
    const std::vector<std::pair<T, qint64>>& bottomUp() const { return m_runs; }

private:
    std::vector<std::pair<T, qint64>> m_runs;
    qint64 m_size = 0;
};
