#include "PhraseSearcher.h"

#include <cstring>

PhraseSearcher::PhraseSearcher(QString pattern)
    : m_pattern(std::move(pattern))
{
    const qsizetype n = m_pattern.size();
    m_shift.fill(n);
    for (qsizetype j = 0; j + 1 < n; ++j)
        m_shift[m_pattern.at(j).unicode() & 0xff] = n - 1 - j;
}

qsizetype PhraseSearcher::indexIn(QStringView text, qsizetype from) const
{
    const qsizetype n = m_pattern.size();
    const qsizetype size = text.size();
    if (n == 0 || from < 0)
        return -1;
    const char16_t* hay = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* needle = reinterpret_cast<const char16_t*>(m_pattern.utf16());
    const char16_t last = needle[n - 1];
    for (qsizetype i = from; i + n <= size;) {
        const char16_t c = hay[i + n - 1];
        if (c == last && std::memcmp(hay + i, needle, size_t(n - 1) * sizeof(char16_t)) == 0)
            return i;
        i += m_shift[c & 0xff];
    }
    return -1;
}
