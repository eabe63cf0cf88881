#include "SpooledShingleSets.h"

#include "ShingleSet.h"

#include <QDir>

SpooledShingleSets::SpooledShingleSets() : m_file(QDir::tempPath() + QStringLiteral("/.wordloom-shingles-XXXXXX"))
{
    // The file's name goes at once: nothing of it stays behind, however the run ends.
    m_onDisk = m_file.open();
    if (m_onDisk)
        QFile::remove(m_file.fileName());
}

bool SpooledShingleSets::add(QStringView text)
{
    const ShingleSet set(text);
    const std::vector<quint64>& hashes = set.hashes();
    const qint64 offset = m_offsets.empty() ? 0 : m_offsets.back() + m_sizes.back();
    if (m_onDisk) {
        const qint64 bytes = qint64(hashes.size() * sizeof(quint64));
        if (!m_file.seek(offset * qint64(sizeof(quint64)))
            || m_file.write(reinterpret_cast<const char*>(hashes.data()), bytes) != bytes) {
            // The sets so far come back into memory.
            m_onDisk = false;
            m_inMemory.resize(m_sizes.size());
            for (std::size_t i = 0; i < m_sizes.size(); ++i) {
                m_onDisk = true;
                read(qsizetype(i), m_inMemory[i]);
                m_onDisk = false;
            }
            m_file.close();
        }
    }
    m_offsets.push_back(offset);
    m_sizes.push_back(qsizetype(hashes.size()));
    if (!m_onDisk)
        m_inMemory.push_back(hashes);
    return m_onDisk;
}

void SpooledShingleSets::read(qsizetype i, std::vector<quint64>& hashes) const
{
    if (!m_onDisk) {
        hashes = m_inMemory[std::size_t(i)];
        return;
    }
    hashes.resize(std::size_t(m_sizes[std::size_t(i)]));
    const qint64 bytes = qint64(hashes.size() * sizeof(quint64));
    if (!m_file.seek(m_offsets[std::size_t(i)] * qint64(sizeof(quint64)))
        || m_file.read(reinterpret_cast<char*>(hashes.data()), bytes) != bytes)
        hashes.clear(); // a file that fails to read back: the text counts as having no words
}
