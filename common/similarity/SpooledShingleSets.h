#pragma once

#include <QStringView>
#include <QTemporaryFile>
#include <QtGlobal>

#include <vector>

// The shingle sets of many texts, given one after the other, kept in a temporary file
// rather than in memory: what stays in memory is the place and size of each set (16 bytes
// a text). SimilarityFigures reads them back as it compares, holding only as many as its
// budget allows, so a run of many long articles can be reported on in little memory.
class SpooledShingleSets {
public:
    SpooledShingleSets();

    // The shingles of the next text. False once writing the temporary file has failed:
    // the sets are then kept in memory instead.
    bool add(QStringView text);
    qsizetype size() const { return qsizetype(m_sizes.size()); }
    // How many shingles text i has.
    qsizetype setSize(qsizetype i) const { return m_sizes[std::size_t(i)]; }
    // The sorted hashes of text i.
    void read(qsizetype i, std::vector<quint64>& hashes) const;

private:
    mutable QTemporaryFile m_file;
    bool m_onDisk = false;
    std::vector<qint64> m_offsets; // in hashes
    std::vector<qsizetype> m_sizes;
    std::vector<std::vector<quint64>> m_inMemory; // when the file cannot be written
};
