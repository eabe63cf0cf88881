#include "ColourDiff.h"

#include <algorithm>

namespace {

constexpr qsizetype kNoEnd = std::numeric_limits<qsizetype>::max();

qsizetype endOf(const ColourRun& run) { return run.start + run.length; }

// Appends a run, joining it to the last one when they touch and agree.
void append(ColourRuns& out, qsizetype start, qsizetype length, quint32 colour)
{
    if (length <= 0)
        return;
    if (!out.empty() && endOf(out.back()) == start && out.back().colour == colour)
        out.back().length += length;
    else
        out.push_back({start, length, colour});
}

// The colour at pos and where it may change next; k walks forward through runs.
void colourFrom(const ColourRuns& runs, std::size_t& k, qsizetype pos, quint32& colour,
                qsizetype& next)
{
    while (k < runs.size() && endOf(runs[k]) <= pos)
        ++k;
    if (k == runs.size()) {
        colour = 0;
        next = kNoEnd;
    } else if (runs[k].start <= pos) {
        colour = runs[k].colour;
        next = endOf(runs[k]);
    } else {
        colour = 0;
        next = runs[k].start;
    }
}

// Calls visit(pos, next, want) for each stretch [pos, next) whose colour differs between
// current and target, in order, want being the target's colour there.
template <typename Visit>
void forEachDifference(const ColourRuns& current, const ColourRuns& target, Visit visit)
{
    std::size_t i = 0;
    std::size_t j = 0;
    qsizetype pos = current.empty() && target.empty() ? kNoEnd : 0;
    while (pos != kNoEnd) {
        quint32 have = 0, want = 0;
        qsizetype haveEnd = 0, wantEnd = 0;
        colourFrom(current, i, pos, have, haveEnd);
        colourFrom(target, j, pos, want, wantEnd);
        const qsizetype next = std::min(haveEnd, wantEnd);
        if (next != kNoEnd && have != want && next > pos)
            visit(pos, next, want);
        pos = next;
    }
}

} // namespace

ColourRuns NormalisedColourRuns(const ColourRuns& runs, qsizetype length)
{
    ColourRuns out;
    out.reserve(runs.size());
    for (const ColourRun& run : runs) {
        // An overlap keeps the earlier run's colour.
        const qsizetype start = std::max<qsizetype>(
            0, out.empty() ? run.start : std::max(run.start, endOf(out.back())));
        const qsizetype end = std::min(endOf(run), length);
        if (run.colour != 0)
            append(out, start, end - start, run.colour);
    }
    return out;
}

bool IsNormalisedColourRuns(const ColourRuns& runs, qsizetype length)
{
    qsizetype previousEnd = 0;
    quint32 previousColour = 0;
    for (const ColourRun& run : runs) {
        if (run.length <= 0 || run.colour == 0 || run.start < previousEnd || endOf(run) > length
            || (run.start == previousEnd && run.colour == previousColour))
            return false;
        previousEnd = endOf(run);
        previousColour = run.colour;
    }
    return true;
}

ColourRuns ColourDifferences(const ColourRuns& current, const ColourRuns& target)
{
    ColourRuns out;
    out.reserve(std::max(current.size(), target.size()) + 1);
    forEachDifference(current, target, [&out](qsizetype pos, qsizetype next, quint32 want) {
        append(out, pos, next - pos, want);
    });
    return out;
}

ColourDifferenceSpan MeasureColourDifferences(const ColourRuns& current, const ColourRuns& target)
{
    // Counting instead of appending: a run joins the last when it starts where that ended
    // in the same colour.
    ColourDifferenceSpan span;
    quint32 lastColour = 0;
    forEachDifference(current, target, [&](qsizetype pos, qsizetype next, quint32 want) {
        if (span.runs == 0) {
            span.from = pos;
            span.runs = 1;
        } else if (span.to != pos || lastColour != want) {
            ++span.runs;
        }
        span.to = next;
        lastColour = want;
    });
    return span;
}

void SpliceColourRuns(ColourRuns& runs, qsizetype position, qsizetype removed,
                      const ColourRuns& inserted, qsizetype insertedLength)
{
    const qsizetype removedEnd = position + removed;
    const qsizetype shift = insertedLength - removed;
    auto first = std::partition_point(runs.begin(), runs.end(),
                                      [&](const ColourRun& r) { return endOf(r) <= position; });
    auto last = std::partition_point(first, runs.end(),
                                     [&](const ColourRun& r) { return r.start < removedEnd; });
    // A run that starts before the edit may also reach past it.
    if (last == first && first != runs.end() && first->start < position)
        last = first + 1;

    ColourRuns middle;
    const std::size_t at = static_cast<std::size_t>(first - runs.begin());
    if (at > 0)
        middle.push_back(runs[at - 1]);
    if (first != last && first->start < position)
        append(middle, first->start, position - first->start, first->colour);
    for (const ColourRun& run : inserted)
        append(middle, run.start, run.length, run.colour);
    if (first != last) {
        const ColourRun& tail = *(last - 1);
        if (endOf(tail) > removedEnd)
            append(middle, removedEnd + shift, endOf(tail) - removedEnd, tail.colour);
    }
    for (auto it = last; it != runs.end(); ++it)
        it->start += shift;
    if (last != runs.end()) {
        append(middle, last->start, last->length, last->colour);
        ++last;
    }
    // Replace runs [from, to) by middle, moving the tail once.
    const std::ptrdiff_t from = at > 0 ? std::ptrdiff_t(at) - 1 : std::ptrdiff_t(at);
    const std::ptrdiff_t to = last - runs.begin();
    const std::ptrdiff_t kept = std::min<std::ptrdiff_t>(to - from, std::ptrdiff_t(middle.size()));
    std::copy(middle.begin(), middle.begin() + kept, runs.begin() + from);
    if (kept < to - from)
        runs.erase(runs.begin() + from + kept, runs.begin() + to);
    else
        runs.insert(runs.begin() + to, middle.begin() + kept, middle.end());
}

ColourRuns ColourRunsIn(const ColourRuns& runs, qsizetype from, qsizetype to)
{
    ColourRuns out;
    auto it = std::partition_point(runs.begin(), runs.end(),
                                   [&](const ColourRun& r) { return endOf(r) <= from; });
    out.reserve(size_t(std::partition_point(it, runs.end(), [&](const ColourRun& r) { return r.start < to; })
                       - it));
    for (; it != runs.end() && it->start < to; ++it) {
        const qsizetype start = std::max(from, it->start);
        const qsizetype end = std::min(to, endOf(*it));
        if (start < end)
            out.push_back({start, end - start, it->colour});
    }
    return out;
}
