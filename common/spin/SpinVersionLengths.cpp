#include "SpinVersionLengths.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

struct Span {
    qsizetype shortest = 0;
    qsizetype longest = 0;

    void add(const Span& other)
    {
        shortest += other.shortest;
        longest += other.longest;
    }
    void add(qsizetype characters) { add(Span{characters, characters}); }
};

// An open brace being read.
struct Frame {
    Span closedAlternatives{std::numeric_limits<qsizetype>::max(), 0}; // bounds so far
    Span alternative;      // the alternative being read
    Span asText{1, 1};     // the brace and all it holds, should it never close
    void endAlternative()
    {
        closedAlternatives.shortest = std::min(closedAlternatives.shortest, alternative.shortest);
        closedAlternatives.longest = std::max(closedAlternatives.longest, alternative.longest);
        alternative = {};
    }
};

class Measure {
public:
    // Adds a piece to whatever is being read: the innermost open brace, else the text.
    void add(const Span& piece)
    {
        if (m_frames.empty()) {
            m_total.add(piece);
        } else {
            m_frames.back().alternative.add(piece);
            m_frames.back().asText.add(piece);
        }
    }
    void open() { m_frames.emplace_back(); }
    void bar()
    {
        if (!m_frames.empty()) {
            m_frames.back().endAlternative();
            m_frames.back().asText.add(1);
        } else {
            m_total.add(1);
        }
    }
    // False for a stray "}".
    bool close()
    {
        if (m_frames.empty())
            return false;
        Frame f = m_frames.back();
        m_frames.pop_back();
        f.endAlternative();
        add(f.closedAlternatives);
        return true;
    }
    Span finish()
    {
        while (!m_frames.empty()) { // unclosed braces, innermost first, are text
            const Span text = m_frames.back().asText;
            m_frames.pop_back();
            add(text);
        }
        return m_total;
    }

private:
    std::vector<Frame> m_frames;
    Span m_total;
};

} // namespace

SpinVersionLengths MeasureSpinVersions(const QString& text)
{
    Measure measure;
    char16_t previous = 0;
    bool stopped = false; // after a stray "}" everything is text
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        const bool secondHalf = QChar::isLowSurrogate(c) && QChar::isHighSurrogate(previous);
        previous = c;
        if (secondHalf)
            continue;
        if (stopped) {
            measure.add(Span{1, 1});
            continue;
        }
        switch (c) {
        case u'{':
            measure.open();
            break;
        case u'|':
            measure.bar();
            break;
        case u'}':
            stopped = !measure.close();
            if (stopped)
                measure.add(Span{1, 1});
            break;
        default:
            measure.add(Span{1, 1});
        }
    }
    const Span total = measure.finish();
    return {total.shortest, total.longest};
}
