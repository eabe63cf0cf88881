#include "SpinCountStream.h"

#include "SpinCountFrames.h"

#include <cstring>

struct SpinCountStream::State {
    explicit State(const UnclosedBraceScan& braces) : unclosed(braces) {}

    UnclosedBraceScan::Cursor unclosed;
    SpinCountFrames frames;
    qint64 position = 0;
    bool stopped = false;
};

SpinCountStream::SpinCountStream(const UnclosedBraceScan& braces) : m(std::make_unique<State>(braces)) {}

SpinCountStream::~SpinCountStream() = default;

bool SpinCountStream::feed(QStringView piece)
{
    // An unclosed "{" is literal text: it takes no frame, and the tokens inside it multiply
    // the count as tokens outside any brace do; the unclosed ones are below every other open
    // one, so a "}" with no frame left is a stray one.
    State& s = *m;
    if (s.stopped)
        return false;
    const char16_t* p = reinterpret_cast<const char16_t*>(piece.data());
    const qsizetype n = piece.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c == u'{') {
            if (!s.unclosed.isUnclosed(s.position + i))
                s.frames.open();
        } else if (c == u'|') {
            s.frames.bar();
        } else if (c == u'}' && !s.frames.close()) {
            s.stopped = true;
            return false;
        }
    }
    s.position += n;
    return true;
}

QByteArray SpinCountStream::decimal()
{
    const mpz_class count = m->frames.result();
    QByteArray digits(qsizetype(mpz_sizeinbase(count.get_mpz_t(), 10)) + 2, Qt::Uninitialized);
    mpz_get_str(digits.data(), 10, count.get_mpz_t());
    digits.truncate(qsizetype(std::strlen(digits.constData())));
    return digits;
}

qsizetype SpinCountStream::storedRuns() const
{
    return m->frames.storedRuns();
}
