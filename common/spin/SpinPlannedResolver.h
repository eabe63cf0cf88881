#pragma once

#include "RandomSource.h"
#include "RunStack.h"
#include "SpinChoiceFile.h"

#include <QByteArray>

#include <functional>

// The second of two readings that resolve an article of 8-bit text in bounded memory: fed
// the same bytes as SpinChoicePlan, it writes out at each token only the alternative the
// plan chose for it and passes over the others, drawing nothing but the closing reseed.
// Its output is that of ResolveSpinText on the text as a file reads (line breaks made CR LF,
// CR LF after the last line), handed to the sink piece by piece as it is fed, with no
// token's text held back.
class SpinPlannedResolver {
public:
    using Sink = std::function<void(const char* data, qsizetype size)>;

    SpinPlannedResolver(RandomSource& random, SpinChoiceFile& choices, Sink sink)
        : m_random(random), m_choices(choices), m_sink(std::move(sink)) {}

    void feed(const char* data, qsizetype size);
    // The break after the last line, the closing reseed and the rest of the output.
    void finish();

private:
    struct Open {
        std::uint32_t chosen;
        std::uint32_t current; // the alternative being read
        bool operator==(const Open&) const = default;
    };

    // Whether the text read now is part of the output.
    bool writing() const;

    RandomSource& m_random;
    SpinChoiceFile& m_choices;
    Sink m_sink;
    QByteArray m_out;
    RunStack<Open> m_opens;   // the open tokens whose text may still be written
    qint64 m_passedOver = 0;  // tokens open inside an alternative not chosen
    qint64 m_next = 0;        // the token the next "{" opens
    bool m_fed = false;       // an empty article draws nothing and is not reseeded
    bool m_stray = false;     // after a stray "}" everything passes through unresolved
    char m_last = 0;          // the last byte fed: a CR swallows the LF after it
};
