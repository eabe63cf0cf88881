#pragma once

#include <algorithm>
#include <iterator>
#include <memory>
#include <unordered_set>
#include <vector>

// Each element counts one unless a weight says otherwise (a piece of text: its characters).
template <typename T>
struct UnitWeight {
    static long long of(const T&) { return 1; }
};

// A sequence kept in chunks of about ChunkSize elements that copies of the table share:
// copying a table of thousands of elements copies a few pointers, and replacing a stretch
// makes new only the chunks that held it. The table knows the weight of each chunk, so the
// whole chunks within a weight from either end are found without a walk over them.
template <typename T, typename Weight = UnitWeight<T>>
class ChunkedTable {
public:
    static constexpr size_t ChunkSize = 64;
    using Chunk = std::shared_ptr<const std::vector<T>>;

    size_t size() const { return m_starts.empty() ? 0 : m_starts.back(); }
    bool empty() const { return size() == 0; }

    const T& operator[](size_t i) const
    {
        const size_t c = chunkOf(i);
        return (*m_chunks[c])[i - m_starts[c]];
    }

    template <typename F>
    void forEach(F f) const
    {
        for (const Chunk& chunk : m_chunks)
            for (const T& item : *chunk)
                f(item);
    }

    const std::vector<Chunk>& chunks() const { return m_chunks; }
    // The first element of chunk c, and its weight.
    size_t chunkStart(size_t c) const { return m_starts[c]; }
    long long chunkWeight(size_t c) const { return m_weights[c + 1] - m_weights[c]; }

    // The leading (or trailing) elements that lie in whole chunks of at most weight in all,
    // and their weight.
    std::pair<size_t, long long> wholeChunksWithin(long long weight) const
    {
        if (m_chunks.empty())
            return {0, 0};
        const size_t c = size_t(std::upper_bound(m_weights.begin(), m_weights.end(), weight) - m_weights.begin()) - 1;
        return {m_starts[c], m_weights[c]};
    }
    std::pair<size_t, long long> wholeChunksWithinBack(long long weight) const
    {
        if (m_chunks.empty())
            return {0, 0};
        const long long total = m_weights.back();
        // The first chunk start from which the rest weighs at most weight.
        const size_t c = size_t(std::lower_bound(m_weights.begin(), m_weights.end(), total - weight) - m_weights.begin());
        return {size() - m_starts[c], total - m_weights[c]};
    }

    void clear()
    {
        m_chunks.clear();
        m_starts.clear();
        m_weights.clear();
    }

    // Replaces the elements [first, last) by items.
    void replace(size_t first, size_t last, std::vector<T> items)
    {
        if (m_chunks.empty()) {
            split(0, 0, std::move(items));
            return;
        }
        size_t from = chunkOf(std::min(first, size() - 1));
        size_t to = (last > first ? chunkOf(last - 1) : from) + 1;
        // A short stretch takes in a neighbour, so that repeated edits do not leave crumbs.
        std::vector<T> merged;
        auto count = [&] { return items.size() + (first - m_starts[from]) + (m_starts[to] - last); };
        if (count() < ChunkSize / 2 && from > 0)
            --from;
        else if (count() < ChunkSize / 2 && to < m_chunks.size())
            ++to;
        merged.reserve(count());
        // Appends the elements [a, b) that lie in the chunks [from, to).
        auto append = [&](size_t a, size_t b) {
            for (size_t c = from; c < to; ++c) {
                const size_t lo = std::max(a, m_starts[c]);
                const size_t hi = std::min(b, m_starts[c + 1]);
                if (lo < hi)
                    merged.insert(merged.end(), m_chunks[c]->begin() + std::ptrdiff_t(lo - m_starts[c]),
                                  m_chunks[c]->begin() + std::ptrdiff_t(hi - m_starts[c]));
            }
        };
        append(m_starts[from], first);
        std::move(items.begin(), items.end(), std::back_inserter(merged));
        append(last, m_starts[to]);
        split(from, to, std::move(merged));
    }

    // Bytes of the table and of chunks not yet in counted, which then holds them too.
    size_t memoryBytes(std::unordered_set<const void*>& counted) const
    {
        size_t bytes = m_chunks.capacity() * sizeof(Chunk) + m_starts.capacity() * sizeof(size_t)
            + m_weights.capacity() * sizeof(long long);
        for (const Chunk& chunk : m_chunks)
            if (counted.insert(chunk.get()).second)
                bytes += sizeof(std::vector<T>) + chunk->capacity() * sizeof(T);
        return bytes;
    }

private:
    size_t chunkOf(size_t i) const
    {
        // Walks forward or back go element by element: the chunk of the last look-up, or
        // its neighbour, mostly holds the next.
        const size_t last = std::min(m_lastChunk, m_chunks.size() - 1);
        for (size_t c : {last, last + 1, last - 1})
            if (c < m_chunks.size() && m_starts[c] <= i && i < m_starts[c + 1])
                return m_lastChunk = c;
        m_lastChunk = size_t(std::upper_bound(m_starts.begin(), m_starts.end(), i) - m_starts.begin()) - 1;
        return m_lastChunk;
    }

    // Puts items, cut into chunks, in place of the chunks [from, to).
    void split(size_t from, size_t to, std::vector<T> items)
    {
        const size_t n = items.size();
        const size_t parts = (n + ChunkSize - 1) / ChunkSize;
        std::vector<Chunk> made;
        std::vector<long long> madeWeights;
        made.reserve(parts);
        madeWeights.reserve(parts);
        for (size_t p = 0; p < parts; ++p) {
            auto begin = items.begin() + std::ptrdiff_t(n * p / parts);
            auto end = items.begin() + std::ptrdiff_t(n * (p + 1) / parts);
            long long weight = 0;
            for (auto it = begin; it != end; ++it)
                weight += Weight::of(*it);
            made.push_back(std::make_shared<const std::vector<T>>(std::make_move_iterator(begin),
                                                                  std::make_move_iterator(end)));
            madeWeights.push_back(weight);
        }
        // The weights of the chunks kept, then the new ones, as differences of the old sums.
        std::vector<long long> chunkWeights;
        chunkWeights.reserve(m_chunks.size() - (to - from) + parts);
        for (size_t c = 0; c < from; ++c)
            chunkWeights.push_back(m_weights[c + 1] - m_weights[c]);
        chunkWeights.insert(chunkWeights.end(), madeWeights.begin(), madeWeights.end());
        for (size_t c = to; c < m_chunks.size(); ++c)
            chunkWeights.push_back(m_weights[c + 1] - m_weights[c]);
        m_chunks.erase(m_chunks.begin() + std::ptrdiff_t(from), m_chunks.begin() + std::ptrdiff_t(to));
        m_chunks.insert(m_chunks.begin() + std::ptrdiff_t(from), made.begin(), made.end());
        m_starts.assign(1, 0);
        m_weights.assign(1, 0);
        for (size_t c = 0; c < m_chunks.size(); ++c) {
            m_starts.push_back(m_starts.back() + m_chunks[c]->size());
            m_weights.push_back(m_weights.back() + chunkWeights[c]);
        }
        if (m_chunks.empty()) {
            m_starts.clear();
            m_weights.clear();
        }
    }

    std::vector<Chunk> m_chunks;
    std::vector<size_t> m_starts; // first element of each chunk, then the size
    std::vector<long long> m_weights; // weight before each chunk, then the whole weight
    mutable size_t m_lastChunk = 0;
};
