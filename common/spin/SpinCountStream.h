#pragma once

#include "UnclosedBraceScan.h"

#include <QByteArray>
#include <QStringView>

#include <memory>

// CountSpinVersions on a text read in pieces, after an UnclosedBraceScan of the same text
// has told which braces never close: the open tokens are kept as two numbers each, runs of
// equal ones as one entry, never the text. The count of a huge article is a huge number; it
// is built as a balanced product and given as its decimal digits.
class SpinCountStream {
public:
    explicit SpinCountStream(const UnclosedBraceScan& braces);
    ~SpinCountStream();
    SpinCountStream(const SpinCountStream&) = delete;
    SpinCountStream& operator=(const SpinCountStream&) = delete;

    // False once a stray "}" has ended the counting.
    bool feed(QStringView piece);
    // After the last piece: the count in decimal digits.
    QByteArray decimal();

    // What the open tokens cost: entries kept.
    qsizetype storedRuns() const;

private:
    struct State;
    std::unique_ptr<State> m;
};
