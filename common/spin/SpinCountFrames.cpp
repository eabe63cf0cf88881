#include "SpinCountFrames.h"

#include <optional>

namespace {

mpz_class Wide(std::uint64_t value)
{
    return mpz_class(static_cast<unsigned long>(value));
}

} // namespace

void SpinCountFrames::promote(Frame& f)
{
    m_bigFrames.emplace_back(Wide(f.completed), Wide(f.current));
    f.completed = kBig;
    f.current = m_bigFrames.size();
}

void SpinCountFrames::bar()
{
    if (m_frames.empty())
        return;
    Frame& f = m_frames.top();
    std::uint64_t sum = 0;
    if (f.completed != kBig && (__builtin_add_overflow(f.completed, f.current, &sum) || sum == kBig))
        promote(f);
    if (f.completed == kBig) {
        m_bigFrames.back().first += m_bigFrames.back().second;
        m_bigFrames.back().second = 1;
    } else {
        f.completed = sum;
        f.current = 1;
    }
}

bool SpinCountFrames::close()
{
    if (m_frames.empty())
        return false;
    const Frame f = m_frames.top();
    m_frames.pop();
    std::uint64_t small = 0;
    std::optional<mpz_class> big;
    if (f.completed == kBig) {
        big = m_bigFrames.back().first + m_bigFrames.back().second;
        m_bigFrames.pop_back();
    } else if (__builtin_add_overflow(f.completed, f.current, &small)) {
        big = Wide(f.completed) + Wide(f.current);
    }
    if (!big && small == 1)
        return true;
    if (m_frames.empty()) {
        big ? m_outside.multiply(*big) : m_outside.multiply(small);
        return true;
    }
    Frame& outer = m_frames.top();
    std::uint64_t product = 0;
    if (outer.completed != kBig && (big || __builtin_mul_overflow(outer.current, small, &product)))
        promote(outer);
    if (outer.completed == kBig)
        m_bigFrames.back().second *= big ? *big : Wide(small);
    else
        outer.current = product;
    return true;
}
