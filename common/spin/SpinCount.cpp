#include "SpinCount.h"

#include <gmpxx.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The product of many factors, multiplied as a balanced tree so that a long article's huge
// count costs n log n rather than one ever-growing multiplication per token.
class Product {
public:
    void multiply(std::uint64_t factor)
    {
        if (factor <= 0xFFFFFFFFu && m_small <= 0xFFFFFFFFu) {
            m_small *= factor;
            return;
        }
        flushSmall();
        m_factors.emplace_back(static_cast<unsigned long>(factor));
    }
    void multiply(const mpz_class& factor)
    {
        if (factor.fits_ulong_p()) {
            multiply(std::uint64_t(factor.get_ui()));
            return;
        }
        flushSmall();
        m_factors.push_back(factor);
    }
    mpz_class result()
    {
        flushSmall();
        if (m_factors.empty())
            return 1;
        while (m_factors.size() > 1) {
            std::vector<mpz_class> next;
            next.reserve(m_factors.size() / 2 + 1);
            for (std::size_t i = 0; i + 1 < m_factors.size(); i += 2)
                next.push_back(m_factors[i] * m_factors[i + 1]);
            if (m_factors.size() % 2)
                next.push_back(m_factors.back());
            m_factors.swap(next);
        }
        return m_factors.front();
    }

private:
    void flushSmall()
    {
        if (m_small != 1)
            m_factors.emplace_back(static_cast<unsigned long>(m_small));
        m_small = 1;
    }
    std::uint64_t m_small = 1;
    std::vector<mpz_class> m_factors;
};

// Where counting stops: at the first "}" that closes nothing, else at the end.
qsizetype CountedLength(const QString& text, qsizetype& depthAtEnd)
{
    qsizetype depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'{') {
            ++depth;
        } else if (c == u'}') {
            if (depth == 0) {
                depthAtEnd = 0;
                return i;
            }
            --depth;
        }
    }
    depthAtEnd = depth;
    return text.size();
}

// The "{" before end that no "}" closes, one bit per character: a "{" is unclosed when the
// depth never falls below its own level after it.
std::vector<bool> UnclosedBraces(const QString& text, qsizetype end, qsizetype depthAtEnd)
{
    std::vector<bool> unclosed(std::size_t(end), false);
    qsizetype depth = depthAtEnd; // the depth after character i
    qsizetype lowest = depthAtEnd;
    for (qsizetype i = end - 1; i >= 0; --i) {
        lowest = std::min(lowest, depth);
        const char16_t c = text[i].unicode();
        if (c == u'{') {
            unclosed[std::size_t(i)] = lowest >= depth;
            --depth;
        } else if (c == u'}') {
            ++depth;
        }
    }
    return unclosed;
}

// A token being read: the alternatives closed by a bar so far and the product of the one
// being read. Both stay machine words until one outgrows them; such a frame's numbers then
// live in a stack of big frames beside, marked by kBig.
struct Frame {
    std::uint64_t completed = 0;
    std::uint64_t current = 1;
};
constexpr std::uint64_t kBig = UINT64_MAX;

mpz_class Wide(std::uint64_t value)
{
    return mpz_class(static_cast<unsigned long>(value));
}

} // namespace

QString CountSpinVersions(const QString& text)
{
    // An unclosed "{" is literal text: it takes no frame, and the tokens inside it multiply
    // the count as tokens outside any brace do. Frames are kept only for braces that close,
    // in two words each, so that a text of braces costs little more than the text itself.
    qsizetype depthAtEnd = 0;
    const qsizetype end = CountedLength(text, depthAtEnd);
    const std::vector<bool> unclosed = UnclosedBraces(text, end, depthAtEnd);

    Product outside;
    std::vector<Frame> frames;
    std::vector<std::pair<mpz_class, mpz_class>> bigFrames;
    const auto promote = [&](Frame& f) {
        bigFrames.emplace_back(Wide(f.completed), Wide(f.current));
        f.completed = kBig;
    };
    for (qsizetype i = 0; i < end; ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'{') {
            if (!unclosed[std::size_t(i)])
                frames.emplace_back();
        } else if (c == u'|') {
            if (frames.empty())
                continue;
            Frame& f = frames.back();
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
        } else if (c == u'}') {
            const Frame f = frames.back();
            frames.pop_back();
            std::uint64_t small = 0;
            std::optional<mpz_class> big;
            if (f.completed == kBig) {
                big = bigFrames.back().first + bigFrames.back().second;
                bigFrames.pop_back();
            } else if (__builtin_add_overflow(f.completed, f.current, &small)) {
                big = Wide(f.completed) + Wide(f.current);
            }
            if (!big && small == 1)
                continue;
            if (frames.empty()) {
                big ? outside.multiply(*big) : outside.multiply(small);
                continue;
            }
            Frame& outer = frames.back();
            std::uint64_t product = 0;
            if (outer.completed != kBig && (big || __builtin_mul_overflow(outer.current, small, &product)))
                promote(outer);
            if (outer.completed == kBig)
                bigFrames.back().second *= big ? *big : Wide(small);
            else
                outer.current = product;
        }
    }
    return QString::fromStdString(outside.result().get_str());
}
