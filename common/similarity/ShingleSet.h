#pragma once

#include <QStringView>
#include <QtGlobal>

#include <vector>

// The 4-word shingles of a text, each as a 64-bit hash, sorted and without repeats. Words
// are maximal runs of letters and digits, compared in lower case; a text of one to three
// words has the one shingle of all its words, a text without words none. Two different
// shingles share a hash with a chance of about 2^-64, so figures built on these sets are
// exact in practice.
class ShingleSet {
public:
    static constexpr int kWordsPerShingle = 4;

    ShingleSet() = default;
    explicit ShingleSet(QStringView text);

    const std::vector<quint64>& hashes() const { return m_hashes; }
    qsizetype size() const { return qsizetype(m_hashes.size()); }
    bool isEmpty() const { return m_hashes.empty(); }

    // How many hashes two sorted lists without repeats have in common.
    static qsizetype sharedCount(const std::vector<quint64>& a, const std::vector<quint64>& b);

private:
    std::vector<quint64> m_hashes;
};
