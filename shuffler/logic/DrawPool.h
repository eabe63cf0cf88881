#pragma once

#include "RandomSource.h"

#include <QString>
#include <QStringList>

#include <vector>

// Entries drawn without replacement. The pool keeps the order of the entries it still
// holds, so drawing index i takes the i-th remaining entry exactly as removing it from a
// list would; an order-statistic tree makes each draw logarithmic instead of linear.
class DrawPool {
public:
    explicit DrawPool(QStringList entries);

    qsizetype size() const { return m_remaining; }
    bool isEmpty() const { return m_remaining == 0; }
    // Puts every entry back, in the original order.
    void refill();
    // Removes and returns the remaining entry at index (0 .. size() - 1).
    const QString& take(qsizetype index);
    // take(random.RandomBelow(size())).
    const QString& draw(RandomSource& random);

private:
    QStringList m_entries;
    std::vector<qsizetype> m_tree; // Fenwick tree of the entries still present
    qsizetype m_remaining = 0;
    qsizetype m_topBit = 0;
};
