#include "SpinCount.h"

#include "SpinCountFrames.h"

#include <algorithm>
#include <vector>

namespace {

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

} // namespace

QString CountSpinVersions(const QString& text)
{
    // An unclosed "{" is literal text: it takes no frame, and the tokens inside it multiply
    // the count as tokens outside any brace do.
    qsizetype depthAtEnd = 0;
    const qsizetype end = CountedLength(text, depthAtEnd);
    const std::vector<bool> unclosed = UnclosedBraces(text, end, depthAtEnd);

    SpinCountFrames frames;
    for (qsizetype i = 0; i < end; ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'{') {
            if (!unclosed[std::size_t(i)])
                frames.open();
        } else if (c == u'|') {
            frames.bar();
        } else if (c == u'}') {
            frames.close();
        }
    }
    return QString::fromStdString(frames.result().get_str());
}
