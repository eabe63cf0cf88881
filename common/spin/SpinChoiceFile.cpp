#include "SpinChoiceFile.h"

#include <QDir>

#include <unistd.h>

#include <algorithm>

namespace {

bool openUnnamed(QTemporaryFile& file, const QString& kind)
{
    file.setFileTemplate(QDir::tempPath() + QStringLiteral("/.wordloom-") + kind + QStringLiteral("-XXXXXX"));
    if (!file.open())
        return false;
    QFile::remove(file.fileName()); // nothing stays behind, however the run ends
    return true;
}

} // namespace

SpinChoiceFile::SpinChoiceFile()
{
    m_noFile = !openUnnamed(m_file, QStringLiteral("choices")) || !openUnnamed(m_wide, QStringLiteral("wide-choices"));
}

void SpinChoiceFile::write(qint64 token, std::uint32_t chosen)
{
    // Stored one higher: the zero of a byte never written means "never closed".
    unsigned char* bytes = block(token / kBlock, true);
    unsigned char& slot = bytes[token % kBlock];
    if (chosen + 1 < kWide) {
        slot = static_cast<unsigned char>(chosen + 1);
        return;
    }
    slot = kWide;
    if (!m_noFile && ::pwrite(m_wide.handle(), &chosen, sizeof chosen, off_t(token) * off_t(sizeof chosen))
            == ssize_t(sizeof chosen))
        return;
    m_wideHeld[token] = chosen;
}

std::optional<std::uint32_t> SpinChoiceFile::read(qint64 token)
{
    const unsigned char stored = block(token / kBlock, false)[token % kBlock];
    if (stored == 0)
        return std::nullopt;
    if (stored != kWide)
        return std::uint32_t(stored - 1);
    if (const auto held = m_wideHeld.find(token); held != m_wideHeld.end())
        return held->second;
    std::uint32_t chosen = 0;
    if (::pread(m_wide.handle(), &chosen, sizeof chosen, off_t(token) * off_t(sizeof chosen)) != ssize_t(sizeof chosen))
        qFatal("A temporary file could not be read back");
    return chosen;
}

unsigned char* SpinChoiceFile::block(qint64 index, bool forWriting)
{
    if (index != m_lastIndex) {
        auto found = m_blocks.find(index);
        if (found == m_blocks.end()) {
            if (m_blocks.size() >= kCached && !m_noFile && !m_full)
                evict();
            Block fresh;
            fresh.bytes.assign(std::size_t(kBlock), 0);
            if (!m_noFile) {
                // A block never written reads short, as zeros.
                const ssize_t got = ::pread(m_file.handle(), fresh.bytes.data(), std::size_t(kBlock), off_t(index) * kBlock);
                if (got < 0)
                    qFatal("A temporary file could not be read back");
            }
            found = m_blocks.emplace(index, std::move(fresh)).first;
        }
        m_lastIndex = index;
        m_last = &found->second;
    }
    m_last->used = ++m_tick;
    m_last->dirty = m_last->dirty || forWriting;
    return m_last->bytes.data();
}

void SpinChoiceFile::evict()
{
    const auto oldest = std::min_element(m_blocks.begin(), m_blocks.end(),
                                         [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
    if (oldest->second.dirty
        && ::pwrite(m_file.handle(), oldest->second.bytes.data(), std::size_t(kBlock), off_t(oldest->first) * kBlock)
            != ssize_t(kBlock)) {
        // A full disk: the blocks stay in memory from here on. The file keeps those written,
        // and they are still read back from it.
        m_full = true;
        return;
    }
    if (oldest->first == m_lastIndex) {
        m_lastIndex = -1;
        m_last = nullptr;
    }
    m_blocks.erase(oldest);
}
