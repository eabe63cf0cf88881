#pragma once

#include <QStringView>

// UniqueContentPercent of a text read in pieces: three counters.
class UniqueContentStream {
public:
    void feed(QStringView piece);
    float percent() const;

private:
    qint64 m_total = 0;
    qint64 m_outside = 0;
    qint64 m_depth = 0;
};
