#pragma once

#include <QTemporaryFile>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

// The alternative chosen for each spin token of an article, kept by the token's place in
// the order of opening braces, in a temporary file that has no name: one byte a token, a
// token with 254 alternatives or more in a second, sparse file. Written in any order as
// tokens close, read in any order; a small cache of blocks keeps the file's reads and
// writes large, so memory stays at about a megabyte however many tokens there are. Where
// no file can be written the blocks stay in memory.
class SpinChoiceFile {
public:
    SpinChoiceFile();

    void write(qint64 token, std::uint32_t chosen);
    // The alternative chosen for token, or nothing for a token never written (a "{" that
    // never closes).
    std::optional<std::uint32_t> read(qint64 token);

private:
    static constexpr qsizetype kBlock = 1 << 16;
    static constexpr std::size_t kCached = 16;
    static constexpr unsigned char kWide = 255; // the choice is in the sparse file

    struct Block {
        std::vector<unsigned char> bytes;
        std::uint64_t used = 0;
        bool dirty = false;
    };

    unsigned char* block(qint64 index, bool forWriting);
    void evict();

    QTemporaryFile m_file;
    QTemporaryFile m_wide;
    bool m_noFile = false; // no file could be made: every block stays in memory
    bool m_full = false;   // the file took no more blocks: the rest stay in memory
    std::unordered_map<qint64, Block> m_blocks;
    std::unordered_map<qint64, std::uint32_t> m_wideHeld; // where the sparse file failed
    qint64 m_lastIndex = -1;
    Block* m_last = nullptr;
    std::uint64_t m_tick = 0;
};
