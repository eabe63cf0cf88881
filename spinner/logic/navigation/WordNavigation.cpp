#include "WordNavigation.h"

#include "TrimText.h"

#include <algorithm>

bool IsAlphanumeric(QChar ch)
{
    return ch.isLetter() || ch.isDigit();
}

bool IsSeparator(QChar ch)
{
    return !IsAlphanumeric(ch) && ch != u'{' && ch != u'}' && ch != u'|';
}

qsizetype WordStart(const QString& text, qsizetype p)
{
    const qsizetype end = std::min(p, text.size());
    if (end <= 0)
        return 0;
    // lastSep: just after the last non-alphanumeric character before p.
    qsizetype lastSep = 0;
    for (qsizetype j = end; j >= 1; --j) {
        if (!IsAlphanumeric(text[j - 1])) {
            lastSep = j;
            break;
        }
    }
    // cand: where the plain run or depth-0 token that p lies in or follows begins. Only
    // braces change the state; every other character just lengthens a depth-0 run.
    qsizetype cand = 0, ps = 0, pl = 0, d = 0;
    const char16_t* chars = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype j = 1; j <= end; ++j) {
        const char16_t ch = chars[j - 1];
        if (ch == u'{') {
            if (d == 0)
                cand = ps + pl;
            pl = 0;
            ++d;
            if (d == 0)
                ++pl;
        } else if (ch == u'}') {
            if (d == 0)
                ++pl;
            --d;
            if (d == 0)
                ps = j;
        } else if (d == 0) {
            ++pl;
        }
    }
    if (pl > 0)
        cand = ps + pl;
    return (cand > 0 && lastSep > 0) ? std::min(cand, lastSep) : 0;
}

std::optional<qsizetype> NextSeparator(const QString& text, qsizetype k)
{
    const qsizetype n = text.size();
    if (k >= n || IsBlankText(text))
        return std::nullopt;
    qsizetype d = 0;
    for (qsizetype j = std::max<qsizetype>(0, k); j < n; ++j) {
        const QChar ch = text[j];
        if (ch == u'{')
            ++d;
        else if (ch == u'}')
            --d;
        else if (d <= 0 && IsSeparator(ch))
            return j;
    }
    return std::nullopt;
}

TextSelection SelectToSeparator(const QString& text, qsizetype a)
{
    const qsizetype end = NextSeparator(text, a).value_or(text.size());
    return {a, std::max<qsizetype>(0, end - a)};
}

namespace {

std::optional<qsizetype> firstAlphanumericFrom(const QString& text, qsizetype from)
{
    for (qsizetype j = std::max<qsizetype>(0, from); j < text.size(); ++j)
        if (IsAlphanumeric(text[j]))
            return j;
    return std::nullopt;
}

std::optional<qsizetype> lastAlphanumericUpTo(const QString& text, qsizetype to)
{
    for (qsizetype j = std::min(to, text.size() - 1); j >= 0; --j)
        if (IsAlphanumeric(text[j]))
            return j;
    return std::nullopt;
}

} // namespace

TextSelection TabForward(const QString& text, qsizetype selStart)
{
    TextSelection selection;
    qsizetype s = 0;
    if (const auto q = NextSeparator(text, selStart)) {
        s = *q + 1;
        selection = SelectToSeparator(text, s);
        if (selection.length > 0)
            return selection;
    } else {
        // Past the last separator the move starts over at the beginning of the text.
        selection = {text.size(), 0};
    }
    if (const auto j = firstAlphanumericFrom(text, s))
        selection = SelectToSeparator(text, *j);
    return selection;
}

TextSelection TabBackward(const QString& text, qsizetype selStart)
{
    const qsizetype a = WordStart(text, selStart - 1);
    TextSelection selection = SelectToSeparator(text, a);
    if (selection.length == 0 && a >= 1) {
        if (const auto j = lastAlphanumericUpTo(text, a - 1))
            selection = SelectToSeparator(text, WordStart(text, *j));
    }
    return selection;
}

TextSelection WordOrTokenAt(const QString& text, qsizetype caret)
{
    return SelectToSeparator(text, WordStart(text, caret));
}

TextSelection NextWord(const QString& text, qsizetype selStart)
{
    const auto q = NextSeparator(text, selStart);
    if (!q)
        return {text.size(), 0};
    return SelectToSeparator(text, *q + 1);
}

TextSelection PreviousWord(const QString& text, qsizetype selStart)
{
    return SelectToSeparator(text, WordStart(text, selStart - 1));
}
