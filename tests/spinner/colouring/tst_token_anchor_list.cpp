#include "TokenAnchorList.h"

#include <QTest>

#include <algorithm>
#include <random>

// The anchors kept with a gap and a shift for those after it must read as a plain sorted
// list edited the same way: random shifts, drops and replacements anywhere, read back
// whole and searched.
class TestTokenAnchorList : public QObject {
    Q_OBJECT

private slots:
    void readsAsAPlainList()
    {
        std::mt19937 gen(5);
        std::vector<TokenAnchor> plain;
        for (qsizetype p = 3; p < 3000; p += 1 + qsizetype(gen() % 9))
            plain.push_back({p, qint32(gen() % 4), gen() % 2 ? TokenAnchor::kUncovered : quint32(gen() % 7)});
        TokenAnchorList list;
        list.assign(plain);
        for (int step = 0; step < 2000; ++step) {
            const size_t n = plain.size();
            const size_t first = n == 0 ? 0 : size_t(gen() % quint32(n + 1));
            const size_t last = first + (n == first ? 0 : size_t(gen() % quint32(std::min<size_t>(n - first, 5) + 1)));
            const int kind = int(gen() % 3);
            if (kind == 0) {
                // An edit: the anchors from first on move by shift, keeping their order.
                const qsizetype room = first > 0 ? plain[first].position - plain[first - 1].position - 1 : 0;
                const qsizetype shift = first < n ? qsizetype(gen() % 7) - std::min<qsizetype>(room, 3) : 5;
                for (size_t i = first; i < n; ++i)
                    plain[i].position += shift;
                list.shiftFrom(first, shift);
            } else {
                // [first, last) replaced by up to three anchors between their neighbours.
                const qsizetype low = first > 0 ? plain[first - 1].position + 1 : 0;
                const qsizetype high = last < n ? plain[last].position : low + 50;
                std::vector<TokenAnchor> with;
                const int count = kind == 1 ? 0 : int(gen() % 4);
                for (qsizetype p = low; p < high && int(with.size()) < count; p += 1 + qsizetype(gen() % 3))
                    with.push_back({p, qint32(gen() % 5), quint32(gen() % 3)});
                plain.erase(plain.begin() + std::ptrdiff_t(first), plain.begin() + std::ptrdiff_t(last));
                plain.insert(plain.begin() + std::ptrdiff_t(first), with.begin(), with.end());
                list.replace(first, last, with);
            }
            QCOMPARE(list.size(), plain.size());
            for (size_t i = 0; i < plain.size(); ++i) {
                QCOMPARE(list.positionAt(i), plain[i].position);
                QCOMPARE(list.at(i).position, plain[i].position);
                QVERIFY(list.at(i).sameState(plain[i]));
            }
            const qsizetype probe = qsizetype(gen() % 3100);
            const auto below = [](const TokenAnchor& a, qsizetype p) { return a.position < p; };
            const auto above = [](qsizetype p, const TokenAnchor& a) { return p < a.position; };
            QCOMPARE(list.lowerBound(probe),
                     size_t(std::lower_bound(plain.begin(), plain.end(), probe, below) - plain.begin()));
            QCOMPARE(list.upperBound(probe),
                     size_t(std::upper_bound(plain.begin(), plain.end(), probe, above) - plain.begin()));
        }
    }
};

QTEST_GUILESS_MAIN(TestTokenAnchorList)
#include "tst_token_anchor_list.moc"
