#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>

// A text seen as two stretches that follow each other, head then tail: how a text kept with a
// gap in it is read without closing the gap. A whole QString converts to it (all head), so
// readers that take a GapView read a plain string as before. Valid as long as the text it
// looks at is left as it is.
class GapView {
public:
    GapView() = default;
    GapView(QStringView whole) : m_head(whole) {}
    GapView(const QString& whole) : m_head(whole) {}
    GapView(QStringView head, QStringView tail) : m_head(head), m_tail(tail) {}

    QStringView head() const { return m_head; }
    QStringView tail() const { return m_tail; }
    qsizetype size() const { return m_head.size() + m_tail.size(); }
    bool isEmpty() const { return size() == 0; }

    char16_t at(qsizetype i) const
    {
        return i < m_head.size() ? m_head.utf16()[i] : m_tail.utf16()[i - m_head.size()];
    }
    // The characters [from, from + count), which must lie in the text.
    GapView sliced(qsizetype from, qsizetype count) const
    {
        const qsizetype h = m_head.size();
        if (from + count <= h)
            return GapView(m_head.sliced(from, count));
        if (from >= h)
            return GapView(m_tail.sliced(from - h, count));
        return GapView(m_head.sliced(from), m_tail.first(from + count - h));
    }
    // The same as one stretch: a view when it lies on one side, else copied into scratch.
    QStringView contiguous(qsizetype from, qsizetype count, QString& scratch) const
    {
        const GapView part = sliced(from, count);
        if (part.m_tail.isEmpty())
            return part.m_head;
        if (part.m_head.isEmpty())
            return part.m_tail;
        scratch = part.toString();
        return scratch;
    }
    QString mid(qsizetype from, qsizetype count) const { return sliced(from, count).toString(); }
    QString toString() const
    {
        if (m_tail.isEmpty())
            return m_head.toString();
        QString whole(size(), Qt::Uninitialized);
        std::copy(m_head.begin(), m_head.end(), whole.begin());
        std::copy(m_tail.begin(), m_tail.end(), whole.begin() + m_head.size());
        return whole;
    }
    bool equals(QStringView text) const
    {
        return text.size() == size() && text.first(m_head.size()) == m_head
            && text.sliced(m_head.size()) == m_tail;
    }
    // Whether needle lies anywhere in the text, across the split too.
    bool contains(QStringView needle) const
    {
        if (m_head.contains(needle) || m_tail.contains(needle))
            return true;
        if (needle.size() < 2 || m_head.isEmpty() || m_tail.isEmpty())
            return false;
        // Only the stretch around the split is left to look at.
        const qsizetype before = std::min(m_head.size(), needle.size() - 1);
        const qsizetype after = std::min(m_tail.size(), needle.size() - 1);
        return sliced(m_head.size() - before, before + after).toString().contains(needle);
    }

private:
    QStringView m_head;
    QStringView m_tail;
};
