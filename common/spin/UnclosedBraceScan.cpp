#include "UnclosedBraceScan.h"

bool UnclosedBraceScan::feed(QStringView piece)
{
    return scan(reinterpret_cast<const char16_t*>(piece.data()), piece.size());
}

bool UnclosedBraceScan::feed(const char* data, qsizetype size)
{
    return scan(data, size);
}

template <typename Char>
bool UnclosedBraceScan::scan(const Char* p, qsizetype n)
{
    if (m_stopped)
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = p[i];
        if (c == '{') {
            const qint64 at = m_position + i;
            m_opens.push(at - m_top);
            m_top = at;
        } else if (c == '}') {
            if (m_opens.empty()) {
                m_stopped = true;
                return false;
            }
            m_top -= m_opens.top();
            m_opens.pop();
        }
    }
    m_position += n;
    return true;
}

void UnclosedBraceScan::Cursor::advance()
{
    if (m_run.repeat == 0) {
        if (m_runs.atEnd()) {
            m_next = -2; // no position is
            return;
        }
        m_run = m_runs.next();
    }
    m_next += m_run.value;
    --m_run.repeat;
}
