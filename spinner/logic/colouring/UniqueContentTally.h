#pragma once

#include "GapView.h"

#include <QString>

#include <utility>
#include <vector>

// UniqueContentPercent for an article edited between readings. The text is kept as
// blocks of a few thousand characters, each with its brace balance and, per nesting depth
// relative to its start, how many counted characters it holds; a reading recounts only
// the blocks edited since the last one and adds up the rest, so it costs the edit plus
// one step per block.
class UniqueContentTally {
public:
    // The figure for text, equal to UniqueContentPercent(text).
    float percent(GapView text);

    // The characters [position, position + removed) were replaced by added new ones.
    void noteEdit(qsizetype position, qsizetype removed, qsizetype added);
    // The next reading counts the whole text.
    void forget();

private:
    struct Block {
        explicit Block(qsizetype size) : length(size) {}
        qsizetype length = 0;
        qsizetype balance = 0; // "{" minus "}"
        qint64 total = 0; // counted characters
        // (depth before the character relative to the block's start, counted characters
        // at that depth), sorted by depth
        std::vector<std::pair<qsizetype, qint64>> atDepth;
        bool stale = true;
    };

    void recount(Block& block, const GapView& text, qsizetype start) const;
    void rebuild(qsizetype length);

    std::vector<Block> m_blocks;
    qsizetype m_length = -1; // the text's length after the notes; -1: nothing known
};
