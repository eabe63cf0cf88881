#pragma once

#include "ChunkedTable.h"

#include <QtGlobal>

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <vector>

// Brings a sequence kept as pieces up to date with a new one of newSize elements, keeping
// every leading and trailing piece whose elements the new sequence still holds at the same
// distance from its start or end. Pieces are shared between snapshots, so the pieces kept
// cost nothing; only the changed middle is made anew, split into pieces of about target
// elements. A middle far shorter than target takes in its neighbours, so that a stretch
// edited again and again does not break up into ever smaller pieces.
// The first sameFront and the last sameBack elements are known to be unchanged: pieces
// lying wholly there are kept without being compared, so an edit costs what it touches.
// When changedBetween, the elements between are known to be an edit's: a piece reaching
// into them is made anew without a comparison (which may have to unpack it).
//   length(piece) -> its element count
//   matches(piece, position) -> whether the new sequence holds the piece's elements there
//   make(position, count) -> a piece of the new sequence's elements at position
// Returns the number of pieces made.
template <typename Piece>
void ReplacePieces(std::vector<Piece>& pieces, size_t first, size_t last, std::vector<Piece> made)
{
    pieces.erase(pieces.begin() + std::ptrdiff_t(first), pieces.begin() + std::ptrdiff_t(last));
    pieces.insert(pieces.begin() + std::ptrdiff_t(first), std::make_move_iterator(made.begin()),
                  std::make_move_iterator(made.end()));
}

// The leading (or trailing) pieces that lie within limit elements, found without a walk
// over them where the table knows its chunks' weights (which are then the pieces' lengths).
template <typename Piece>
std::pair<size_t, qsizetype> KeptWithoutWalk(const std::vector<Piece>&, qsizetype, bool)
{
    return {0, 0};
}

template <typename Piece, typename Weight>
std::pair<size_t, qsizetype> KeptWithoutWalk(const ChunkedTable<Piece, Weight>& pieces, qsizetype limit, bool back)
{
    const auto [count, weight] = back ? pieces.wholeChunksWithinBack(limit) : pieces.wholeChunksWithin(limit);
    return {count, qsizetype(weight)};
}

template <typename Piece, typename Weight>
void ReplacePieces(ChunkedTable<Piece, Weight>& pieces, size_t first, size_t last, std::vector<Piece> made)
{
    pieces.replace(first, last, std::move(made));
}

// Pieces: a std::vector or a ChunkedTable.
template <typename Pieces, typename Length, typename Matches, typename Make>
qsizetype RebuildPieces(Pieces& pieces, qsizetype newSize, qsizetype target, Length length,
                        Matches matches, Make make, qsizetype sameFront = 0, qsizetype sameBack = 0,
                        bool changedBetween = false)
{
    using Piece = std::decay_t<decltype(pieces[0])>;
    const qsizetype count = qsizetype(pieces.size());
    // Whole chunks known unchanged are kept without a look at their pieces.
    const auto [frontKept, frontKeptSize] = KeptWithoutWalk(pieces, std::min(sameFront, newSize), false);
    qsizetype front = qsizetype(frontKept); // pieces kept at the start
    qsizetype frontSize = frontKeptSize;
    while (front < count) {
        const Piece& piece = pieces[size_t(front)];
        const qsizetype n = length(piece);
        if (frontSize + n > newSize
            || (frontSize + n > sameFront && (changedBetween || !matches(piece, frontSize))))
            break;
        frontSize += n;
        ++front;
    }
    qsizetype back = count; // pieces from back on are kept at the end
    qsizetype backSize = 0;
    if (const auto [backKept, backKeptSize] = KeptWithoutWalk(pieces, std::min(sameBack, newSize - frontSize), true);
        count - qsizetype(backKept) >= front) {
        back = count - qsizetype(backKept);
        backSize = backKeptSize;
    }
    while (back > front) {
        const Piece& piece = pieces[size_t(back - 1)];
        const qsizetype n = length(piece);
        const qsizetype at = newSize - backSize - n;
        if (at < frontSize || (backSize + n > sameBack && (changedBetween || !matches(piece, at))))
            break;
        backSize += n;
        --back;
    }
    if (front == back && frontSize + backSize == newSize)
        return 0; // nothing changed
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
    ReplacePieces(pieces, size_t(front), size_t(back), std::move(made));
    return parts;
}
