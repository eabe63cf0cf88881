#include "SpinLengthsStream.h"

void SpinLengthsStream::add(qsizetype shortest, qsizetype longest)
{
    if (m_frames.empty()) {
        m_shortest += shortest;
        m_longest += longest;
        return;
    }
    Frame& f = m_frames.top();
    f.shortest += shortest;
    f.longest += longest;
}

void SpinLengthsStream::feed(QStringView piece)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(piece.data());
    const qsizetype n = piece.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        const bool secondHalf = QChar::isLowSurrogate(c) && QChar::isHighSurrogate(m_previous);
        m_previous = c;
        if (c > 32)
            m_blank = false;
        if (secondHalf)
            continue;
        if (m_stopped) {
            add(1, 1);
            continue;
        }
        switch (c) {
        case u'{':
            if (m_unclosed.isUnclosed(m_position + i))
                add(1, 1);
            else
                m_frames.push(Frame{});
            break;
        case u'|':
            if (m_frames.empty())
                add(1, 1);
            else
                m_frames.top().endAlternative();
            break;
        case u'}':
            if (m_frames.empty()) {
                m_stopped = true;
                add(1, 1);
            } else {
                Frame f = m_frames.top();
                m_frames.pop();
                f.endAlternative();
                add(f.closedShortest, f.closedLongest);
            }
            break;
        default:
            add(1, 1);
        }
    }
    m_position += n;
}
