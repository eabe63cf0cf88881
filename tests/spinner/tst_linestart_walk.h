#pragma once

#include "LineStartTable.h"

#include <QList>
#include <QTest>

// Walks every document position of table and checks the mapping both ways against article:
// a soft separator takes no article position, so the article position there maps to the
// line after it; the LF of a real break maps to the break's CR LF.
inline void CheckLineStartWalk(const LineStartTable& table, const QString& document,
                               const QString& article, const QList<qsizetype>& soft = {})
{
    qsizetype a = 0;
    for (qsizetype d = 0; d <= document.size(); ++d) {
        const bool isSoft = soft.contains(d);
        QCOMPARE(table.isSoftSeparator(d), isSoft);
        QCOMPARE(table.toArticle(d), a);
        if (isSoft)
            continue;
        QCOMPARE(table.toDocument(a), d);
        if (d < document.size() && LineStartTable::isSeparator(document[d])) {
            QCOMPARE(article.mid(a, 2), QString("\r\n"));
            QCOMPARE(table.toDocument(a + 1), d);
            a += 2;
        } else {
            if (d < document.size())
                QCOMPARE(article[a], document[d]);
            ++a;
        }
    }
    QCOMPARE(a, article.size() + 1);
}
