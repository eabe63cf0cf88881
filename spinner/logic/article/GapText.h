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
    QString toString() const { return view().toString(); }
    QString mid(qsizetype from, qsizetype count) const { return view().mid(from, count); }

    // Replaces the characters [from, from + removed), which must lie in the text, by added.
    void replace(qsizetype from, qsizetype removed, QStringView added);

    // Characters the gap holds: room for typing without moving the text behind it.
    qsizetype gapLength() const { return m_gapEnd - m_gapStart; }

private:
    void moveGap(qsizetype position);
    void growGap(qsizetype needed);
    // Room kept for typing in a text of size characters.
    static qsizetype spareFor(qsizetype size);

    QString m_buffer; // the text before the gap, the gap, the text after it
    qsizetype m_gapStart = 0;
    qsizetype m_gapEnd = 0;
};
