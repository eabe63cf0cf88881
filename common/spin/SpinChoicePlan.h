#pragma once

#include "RandomSource.h"
#include "RunStack.h"
#include "SpinChoiceFile.h"

// The first of two readings that resolve an article of 8-bit text in bounded memory: it
// makes the draws of ResolveSpinText on the whole text, which depend on nothing but the
// number of alternatives of each token as it closes, and keeps each token's choice by the
// place of its "{" among the opening braces, for SpinPlannedResolver to write out. Bytes
// are fed in pieces; reading stops at a stray "}", where resolution stops. The open tokens
// are kept by their distance from the one below and their bars so far, runs of equal
// entries as one, so that tokens nested in a regular way cost next to nothing.
class SpinChoicePlan {
public:
    SpinChoicePlan(RandomSource& random, SpinChoiceFile& choices) : m_random(random), m_choices(choices) {}

    void feed(const char* data, qsizetype size);

private:
    struct Open {
        qint64 below; // tokens opened since the open token below it
        std::uint32_t bars;
        bool operator==(const Open&) const = default;
    };

    RandomSource& m_random;
    SpinChoiceFile& m_choices;
    RunStack<Open> m_opens;
    qint64 m_top = -1; // the innermost open token
    qint64 m_next = 0; // the token the next "{" opens
    bool m_stopped = false;
};
