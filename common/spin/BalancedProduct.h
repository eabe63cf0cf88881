#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <utility>
#include <vector>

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
