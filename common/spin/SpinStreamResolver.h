#pragma once

#include "RandomSource.h"
#include "UnclosedBraceScan.h"

#include <QByteArray>

#include <functional>
#include <optional>
#include <vector>

// ResolveSpinText on an article of 8-bit text fed in pieces as it is read, with every line
// break (CR LF, lone CR, lone LF) made CR LF and CR LF added after the last line, as
// reading a text file does. The bytes may be UTF-8 or Windows-1252 alike: "{", "|", "}",
// CR and LF are single bytes in both and never part of another character. The draws are
// those of ResolveSpinText on the whole text. Output that no open token can change any
// more goes to the sink in large pieces as it comes, so the output is never held whole.
class SpinStreamResolver {
public:
    using Sink = std::function<void(const char* data, qsizetype size)>;

    SpinStreamResolver(RandomSource& random, Sink sink);

    // Tells which braces of the bytes to come never close (a scan of the same bytes, from
    // position base on in the scan's count): those are text from the start, so output after
    // them need not wait for an end that never comes.
    void setUnclosedBraces(const UnclosedBraceScan& braces, qint64 base = 0);

    void feed(const char* data, qsizetype size);
    // The break after the last line, the closing reseed and the rest of the output.
    void finish();

private:
    struct OpenToken {
        qsizetype position; // of the "{" in the output
        std::size_t firstBar; // index into m_bars of this token's first separator
    };

    void closeToken();
    void flushIfSettled();

    RandomSource& m_random;
    Sink m_sink;
    QByteArray m_out; // output not yet handed to the sink; its first m_length bytes count
    qsizetype m_length = 0;
    std::vector<OpenToken> m_opens;
    std::vector<qsizetype> m_bars;
    std::optional<UnclosedBraceScan::Cursor> m_unclosed;
    qint64 m_position = 0; // bytes fed, counted from the scan's base
    bool m_fed = false; // an empty article draws nothing and is not reseeded
    bool m_stray = false; // after a stray "}" everything passes through unresolved
    char m_last = 0; // the last byte fed: a CR swallows the LF after it, and no break at
                     // the end asks for one
};
