#include "SnapshotTracker.h"

#include <algorithm>

namespace {

// Characters looked at around a stretch, so that a CR LF on its edge is seen whole.
constexpr qsizetype kMargin = 2;

} // namespace

void SnapshotTracker::noteTextEdit(qsizetype position, qsizetype removed, qsizetype added)
{
    m_change.noteTextEdit(position, removed, added);
}

void SnapshotTracker::noteRecolour(qsizetype from, qsizetype to)
{
    m_change.noteRecolour(from, to);
}

void SnapshotTracker::matched(const SnapshotContent& content)
{
    m_change = {};
    if (content.holdsArticle())
        m_base = content;
    else
        m_base.reset();
}

void SnapshotTracker::forget()
{
    m_base.reset();
    m_change = {};
}

bool SnapshotTracker::knows(qsizetype textSize) const
{
    if (!m_base)
        return false;
    const ArticleChange& c = m_change;
    const qsizetype baseSize = m_base->textSize();
    if (!c.textChanged)
        return textSize == baseSize;
    // Edits the tracker missed would show here first.
    return c.from >= 0 && c.from <= c.baseTo && c.baseTo <= baseSize && c.from <= c.to
        && c.to <= textSize && baseSize - c.baseTo == textSize - c.to;
}

void SnapshotTracker::save(SnapshotContent& into, GapView text, const ColourStore& colours)
{
    saveColours(into, text, colours);
}

void SnapshotTracker::save(SnapshotContent& into, GapView text, const ColourRuns& colours)
{
    saveColours(into, text, colours);
}

void SnapshotTracker::save(SnapshotContent& into, const SharedText& pieces, const ColourStore& colours)
{
    into.storeArticle(pieces, colours);
    matched(into);
}

template <typename Colours>
void SnapshotTracker::saveColours(SnapshotContent& into, GapView text, const Colours& colours)
{
    const bool hinted = knows(text.size()) && into.holdsArticle() && into.id() == m_base->id();
    into.storeArticle(text, colours, hinted ? &m_change : nullptr);
    matched(into);
}

std::optional<SnapshotTracker::Stretch> SnapshotTracker::differing(const SnapshotContent& content,
                                                                   qsizetype textSize) const
{
    if (!content.holdsArticle() || !knows(textSize))
        return std::nullopt;
    const qsizetype contentSize = content.textSize();
    const qsizetype baseSize = m_base->textSize();
    // Text and base agree outside the edited stretch; base and content outside the
    // pieces they do not share.
    const auto [front, back] = m_base->sharedEnds(content);
    qsizetype same = std::min(front, m_change.textChanged ? m_change.from : baseSize);
    qsizetype sameBack = std::min(back, m_change.textChanged ? baseSize - m_change.baseTo : baseSize);
    same = std::max<qsizetype>(0, same - kMargin);
    sameBack = std::max<qsizetype>(0, sameBack - kMargin);
    sameBack = std::min({sameBack, textSize - same, contentSize - same});
    return Stretch{same, textSize - sameBack, contentSize - sameBack};
}

bool SnapshotTracker::shows(const SnapshotContent& content, GapView text) const
{
    const std::optional<Stretch> stretch = differing(content, text.size());
    if (!stretch)
        return content.holdsText(text);
    if (stretch->textTo != stretch->contentTo)
        return false;
    return content.holdsTextAt(stretch->from, text.sliced(stretch->from, stretch->textTo - stretch->from));
}

TextDifference SnapshotTracker::differenceTo(const SnapshotContent& content, GapView text) const
{
    const std::optional<Stretch> stretch = differing(content, text.size());
    if (!stretch)
        return FindTextDifference(text.toString(), content.read().text);
    TextDifference diff =
        FindTextDifference(text.mid(stretch->from, stretch->textTo - stretch->from),
                           content.textMid(stretch->from, stretch->contentTo - stretch->from));
    diff.start += stretch->from;
    return diff;
}

std::optional<std::pair<qsizetype, qsizetype>>
SnapshotTracker::colourStretch(const SnapshotContent& content, qsizetype textSize) const
{
    if (!content.holdsArticle() || !knows(textSize) || content.textSize() != textSize)
        return std::nullopt;
    const ColourStore* base = m_base->sharedColours().store();
    const ColourStore* target = content.sharedColours().store();
    if (!base || !target)
        return std::nullopt;
    auto [from, to] = target->differingStretch(*base, textSize, m_base->textSize());
    // Outside the stretch changed since the base, the article's colours are the base's.
    const ArticleChange& c = m_change;
    if (c.coloursChanged) {
        from = std::min(from, c.colourFrom);
        to = std::max(to, c.colourTo);
    }
    from = std::clamp<qsizetype>(from, 0, textSize);
    to = std::clamp<qsizetype>(to, from, textSize);
    return std::pair{from, to};
}
