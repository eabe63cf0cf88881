#include "SpinCountStream.h"

#include <gmpxx.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// The product of many factors, as a balanced tree built as they come: a stack of partial
// products where two of equal weight are multiplied together, so a long article's huge
// count costs n log n and never more than a few times the count's size.
class BalancedProduct {
public:
    void multiply(std::uint64_t factor)
    {
        if (factor <= 0xFFFFFFFFu && m_small <= 0xFFFFFFFFu) {
            m_small *= factor;
            return;
        }
        flushSmall();
        add(mpz_class(static_cast<unsigned long>(factor)));
    }
    void multiply(const mpz_class& factor)
    {
        if (factor.fits_ulong_p()) {
            multiply(std::uint64_t(factor.get_ui()));
            return;
        }
        flushSmall();
        add(factor);
    }
    mpz_class result()
    {
        flushSmall();
        mpz_class product = 1;
        while (!m_parts.empty()) {
            product *= m_parts.back().first;
            m_parts.pop_back();
        }
        return product;
    }

private:
    void add(mpz_class factor)
    {
        std::uint64_t weight = 1;
        while (!m_parts.empty() && m_parts.back().second == weight) {
            factor *= m_parts.back().first;
            m_parts.pop_back();
            weight *= 2;
        }
        m_parts.emplace_back(std::move(factor), weight);
    }
    void flushSmall()
    {
        if (m_small != 1)
            add(mpz_class(static_cast<unsigned long>(m_small)));
        m_small = 1;
    }
    std::uint64_t m_small = 1;
    std::vector<std::pair<mpz_class, std::uint64_t>> m_parts;
};

// A token being read: the alternatives closed by a bar so far and the product of the one
// being read. Both stay machine words until one outgrows them; such a frame's numbers then
// live in a stack of big frames beside, marked by kBig (current then numbers the big frame,
// so that no two big frames are kept as one run).
struct Frame {
    std::uint64_t completed = 0;
    std::uint64_t current = 1;
    bool operator==(const Frame&) const = default;
};
constexpr std::uint64_t kBig = UINT64_MAX;

mpz_class Wide(std::uint64_t value)
{
    return mpz_class(static_cast<unsigned long>(value));
}

} // namespace

struct SpinCountStream::State {
    explicit State(const UnclosedBraceScan& braces) : unclosed(braces) {}

    UnclosedBraceScan::Cursor unclosed;
    BalancedProduct outside;
    RunStack<Frame> frames;
    std::vector<std::pair<mpz_class, mpz_class>> bigFrames;
    qint64 position = 0;
    bool stopped = false;

    void promote(Frame& f)
    {
        bigFrames.emplace_back(Wide(f.completed), Wide(f.current));
        f.completed = kBig;
        f.current = bigFrames.size();
    }
    void bar()
    {
        if (frames.empty())
            return;
        Frame& f = frames.top();
        std::uint64_t sum = 0;
        if (f.completed != kBig && (__builtin_add_overflow(f.completed, f.current, &sum) || sum == kBig))
            promote(f);
        if (f.completed == kBig) {
            bigFrames.back().first += bigFrames.back().second;
            bigFrames.back().second = 1;
        } else {
            f.completed = sum;
            f.current = 1;
        }
    }
    void close()
    {
        const Frame f = frames.top();
        frames.pop();
        std::uint64_t small = 0;
        std::optional<mpz_class> big;
        if (f.completed == kBig) {
            big = bigFrames.back().first + bigFrames.back().second;
            bigFrames.pop_back();
        } else if (__builtin_add_overflow(f.completed, f.current, &small)) {
            big = Wide(f.completed) + Wide(f.current);
        }
        if (!big && small == 1)
            return;
        if (frames.empty()) {
            big ? outside.multiply(*big) : outside.multiply(small);
            return;
        }
        Frame& outer = frames.top();
        std::uint64_t product = 0;
        if (outer.completed != kBig && (big || __builtin_mul_overflow(outer.current, small, &product)))
            promote(outer);
        if (outer.completed == kBig)
            bigFrames.back().second *= big ? *big : Wide(small);
        else
            outer.current = product;
    }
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
                s.frames.push(Frame{});
        } else if (c == u'|') {
            s.bar();
        } else if (c == u'}') {
            if (s.frames.empty()) {
                s.stopped = true;
                return false;
            }
            s.close();
        }
    }
    s.position += n;
    return true;
}

QByteArray SpinCountStream::decimal()
{
    const mpz_class count = m->outside.result();
    QByteArray digits(qsizetype(mpz_sizeinbase(count.get_mpz_t(), 10)) + 2, Qt::Uninitialized);
    mpz_get_str(digits.data(), 10, count.get_mpz_t());
    digits.truncate(qsizetype(std::strlen(digits.constData())));
    return digits;
}

qsizetype SpinCountStream::storedRuns() const
{
    return m->frames.runs() + qsizetype(m->bigFrames.size());
}
