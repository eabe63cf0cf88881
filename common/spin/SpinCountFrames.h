#pragma once

#include "BalancedProduct.h"
#include "RunStack.h"

#include <cstdint>
#include <utility>
#include <vector>

// The arithmetic of counting versions, told the braces that close, the bars and the "}" in
// order: for a token, the sum over its alternatives of the product of their inner tokens'
// counts; the text's count is the product of its tokens'. A brace that never closes takes
// no frame, so tokens inside it multiply as tokens outside any brace do. Each open token is
// two machine words until one outgrows them, runs of equal ones one entry.
class SpinCountFrames {
public:
    void open() { m_frames.push(Frame{}); }
    // A "|": outside every token it is text.
    void bar();
    // A "}"; false when it closes nothing (a stray one, where counting ends).
    bool close();
    // After the last character.
    mpz_class result() { return m_outside.result(); }

    // What the open tokens cost: entries kept.
    qsizetype storedRuns() const { return m_frames.runs() + qsizetype(m_bigFrames.size()); }

private:
    // A token being read: the alternatives closed by a bar so far and the product of the
    // one being read. A frame whose numbers outgrow a word keeps them in the stack of big
    // frames beside, marked by kBig (current then numbers the big frame, so that no two big
    // frames are kept as one run).
    struct Frame {
        std::uint64_t completed = 0;
        std::uint64_t current = 1;
        bool operator==(const Frame&) const = default;
    };
    static constexpr std::uint64_t kBig = UINT64_MAX;

    void promote(Frame& f);

    BalancedProduct m_outside;
    RunStack<Frame> m_frames;
    std::vector<std::pair<mpz_class, mpz_class>> m_bigFrames;
};
