#pragma once

#include <QtGlobal>

#include <algorithm>
#include <vector>

// Brings a sequence kept as pieces up to date with a new one of newSize elements, keeping
// every leading and trailing piece whose elements the new sequence still holds at the same
// distance from its start or end. Pieces are shared between snapshots, so the pieces kept
// cost nothing; only the changed middle is made anew, split into pieces of about target
// elements. A middle far shorter than target takes in its neighbours, so that a stretch
// edited again and again does not break up into ever smaller pieces.
//   length(piece) -> its element count
//   matches(piece, position) -> whether the new sequence holds the piece's elements there
//   make(position, count) -> a piece of the new sequence's elements at position
template <typename Piece, typename Length, typename Matches, typename Make>
void RebuildPieces(std::vector<Piece>& pieces, qsizetype newSize, qsizetype target,
                   Length length, Matches matches, Make make)
{
    const qsizetype count = qsizetype(pieces.size());
    qsizetype front = 0; // pieces kept at the start
    qsizetype frontSize = 0;
    while (front < count) {
        const qsizetype n = length(pieces[size_t(front)]);
        if (frontSize + n > newSize || !matches(pieces[size_t(front)], frontSize))
            break;
        frontSize += n;
        ++front;
    }
    qsizetype back = count; // pieces from back on are kept at the end
    qsizetype backSize = 0;
    while (back > front) {
        const qsizetype n = length(pieces[size_t(back - 1)]);
        const qsizetype at = newSize - backSize - n;
        if (at < frontSize || !matches(pieces[size_t(back - 1)], at))
            break;
        backSize += n;
        --back;
    }
    if (front == back && frontSize + backSize == newSize)
        return; // nothing changed
    while (newSize - frontSize - backSize < target / 4 && (front > 0 || back < count)) {
        const bool takeFront = front > 0
            && (back == count || length(pieces[size_t(front - 1)]) <= length(pieces[size_t(back)]));
        if (takeFront)
            frontSize -= length(pieces[size_t(--front)]);
        else
            backSize -= length(pieces[size_t(back++)]);
    }

    const qsizetype middle = newSize - frontSize - backSize;
    const qsizetype parts = middle == 0 ? 0 : (middle + target - 1) / target;
    std::vector<Piece> made;
    made.reserve(size_t(parts));
    for (qsizetype i = 0; i < parts; ++i) {
        const qsizetype from = frontSize + middle * i / parts;
        const qsizetype to = frontSize + middle * (i + 1) / parts;
        made.push_back(make(from, to - from));
    }
    pieces.erase(pieces.begin() + front, pieces.begin() + back);
    pieces.insert(pieces.begin() + front, std::make_move_iterator(made.begin()),
                  std::make_move_iterator(made.end()));
}
