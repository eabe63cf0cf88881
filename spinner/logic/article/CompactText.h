#pragma once

#include "GapView.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

class QDebug;

// A text kept only to be compared with: one byte a character when every character is below
// 256, UTF-8 otherwise, so that an article kept beside the editor's own text takes half its
// memory or less, and never shares the editor's buffer (sharing would make its next edit
// copy the whole article).
class CompactText {
public:
    CompactText() = default;
    CompactText& operator=(QStringView text);
    CompactText& operator=(const QString& text) { return *this = QStringView(text); }
    CompactText& operator=(const GapView& text);

    void clear();
    bool isEmpty() const { return m_size == 0; }
    qsizetype size() const { return m_size; }
    QString toString() const;
    bool equals(const GapView& text) const;

    friend bool operator==(const CompactText& kept, const QString& text) { return kept.equals(text); }

private:
    bool equalsRun(QStringView text) const;

    enum class Form { Latin1, Utf8, Utf16 };
    Form m_form = Form::Latin1;
    QByteArray m_bytes; // Latin-1 or UTF-8
    QString m_wide; // only for text that UTF-8 cannot carry (a lone surrogate)
    qsizetype m_size = 0;
};

QDebug operator<<(QDebug debug, const CompactText& text);
