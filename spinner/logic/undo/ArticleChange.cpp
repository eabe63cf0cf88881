#include "ArticleChange.h"

#include <algorithm>

namespace {

// Where a position lands after [position, position + removed) became added characters.
qsizetype mapped(qsizetype at, qsizetype position, qsizetype removed, qsizetype added)
{
    if (at <= position)
        return at;
    return at >= position + removed ? at + added - removed : position + added;
}

} // namespace

void ArticleChange::noteTextEdit(qsizetype position, qsizetype removed, qsizetype added)
{
    ArticleChange& c = *this;
    if (!c.textChanged) {
        c = {true, position, position + removed, position + added, c.coloursChanged, c.colourFrom,
             c.colourTo};
    } else {
        const qsizetype endBefore = std::max(c.to, position + removed);
        c.baseTo += endBefore - c.to;
        c.to = endBefore + added - removed;
        c.from = std::min(c.from, position);
    }
    if (!c.coloursChanged) {
        c.coloursChanged = true;
        c.colourFrom = position;
        c.colourTo = position + added;
    } else {
        c.colourFrom = std::min(mapped(c.colourFrom, position, removed, added), position);
        c.colourTo = std::max(mapped(c.colourTo, position, removed, added), position + added);
    }
}

void ArticleChange::noteRecolour(qsizetype from, qsizetype to)
{
    ArticleChange& c = *this;
    if (!c.coloursChanged) {
        c.coloursChanged = true;
        c.colourFrom = from;
        c.colourTo = to;
    } else {
        c.colourFrom = std::min(c.colourFrom, from);
        c.colourTo = std::max(c.colourTo, to);
    }
}

