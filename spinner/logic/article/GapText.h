#pragma once

#include "GapView.h"

#include <QString>
#include <QStringView>

// A text that is edited in place: its characters lie in one buffer with a gap where the
// last edit was, so that an edit moves only the characters between it and the one before
// (typing in one place costs the keys, not the text behind them). Read it through view(),
// which leaves the gap where it is.
class GapText {
public:
    GapText() = default;
    explicit GapText(QString text) { assign(std::move(text)); }

    // Becomes text; the buffer is taken over when text holds it alone.
    void assign(QString text);
    void clear() { assign(QString()); }

    qsizetype size() const { return m_buffer.size() - gapLength(); }
    bool isEmpty() const { return size() == 0; }
    GapView view() const;
    // The text as one string, without a copy: the gap goes to the end, where it is the
    // string's spare room, and the string shares the buffer (an edit while it is kept
    // copies the buffer, so it never changes). Views taken before it are no longer valid.
    QString toString() const;
    QString mid(qsizetype from, qsizetype count) const { return view().mid(from, count); }

    // Replaces the characters [from, from + removed), which must lie in the text, by added.
    void replace(qsizetype from, qsizetype removed, QStringView added);

    // Characters the gap holds: room for typing without moving the text behind it.
    qsizetype gapLength() const { return m_gapEnd - m_gapStart; }

private:
    void moveGap(qsizetype position) const;
    void growGap(qsizetype needed);
    // Room kept for typing in a text of size characters.
    static qsizetype spareFor(qsizetype size);

    // Where the gap lies is not part of the text: reading it as one string may move it.
    mutable QString m_buffer; // the text before the gap, the gap, the text after it
    mutable qsizetype m_gapStart = 0;
    mutable qsizetype m_gapEnd = 0;
};
