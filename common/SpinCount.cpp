#include "SpinCount.h"

#include <gmpxx.h>

#include <vector>

namespace {

struct Frame {
    mpz_class completed = 0; // alternatives already closed by a bar
    mpz_class current = 1;   // the alternative being read
    mpz_class all = 1;       // every inner token, should the brace never close
};

// The product of many factors, multiplied as a balanced tree so that a long article's huge
// count costs n log n rather than one ever-growing multiplication per token.
class Product {
public:
    void multiply(const mpz_class& factor)
    {
        if (factor.fits_ulong_p() && factor.get_ui() <= 0xFFFFFFFFul && m_small <= 0xFFFFFFFFul) {
            m_small *= factor.get_ui();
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
    unsigned long m_small = 1;
    std::vector<mpz_class> m_factors;
};

} // namespace

QString CountSpinVersions(const QString& text)
{
    Product outside;
    std::vector<Frame> frames;
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == u'{') {
            frames.emplace_back();
        } else if (c == u'|') {
            if (!frames.empty()) {
                Frame& f = frames.back();
                f.completed += f.current;
                f.current = 1;
            }
        } else if (c == u'}') {
            if (frames.empty())
                break;
            mpz_class count = frames.back().completed + frames.back().current;
            frames.pop_back();
            if (count == 1)
                continue;
            if (frames.empty()) {
                outside.multiply(count);
            } else {
                frames.back().current *= count;
                frames.back().all *= count;
            }
        }
    }
    for (const Frame& f : frames)
        outside.multiply(f.all);
    return QString::fromStdString(outside.result().get_str());
}
