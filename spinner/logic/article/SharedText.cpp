#include "SharedText.h"

#include "SharedPieces.h"

#include <algorithm>
#include <cstring>

void SharedText::assign(GapView text, qsizetype sameFront, qsizetype sameBack)
{
    assignPieces(text, sameFront, sameBack, false, sameFront > 0 || sameBack > 0);
}

void SharedText::assignPacked(GapView text) { assignPieces(text, 0, 0, true, false); }

void SharedText::assignPieces(GapView text, qsizetype sameFront, qsizetype sameBack, bool packed,
                              bool changedBetween)
{
    m_made.clear();
    // A piece's worth lying across the text's split is copied to be read.
    QString scratch;
    RebuildPieces(
        m_pieces, text.size(), PieceLength, [](const Piece& piece) { return piece.length; },
        [&](const Piece& piece, qsizetype at) {
            return matches(piece, text.contiguous(at, piece.length, scratch));
        },
        [&](qsizetype at, qsizetype count) {
            Piece piece = makePiece(text.contiguous(at, count, scratch));
            if (packed)
                piece.block->compress();
            m_made.push_back(piece.block);
            return piece;
        },
        sameFront, sameBack, changedBetween);
    m_size = text.size();
}

namespace {

// The last characters of text, as many as fit.
template <size_t N>
std::array<char16_t, N> endOf(QStringView text)
{
    std::array<char16_t, N> end{};
    const qsizetype count = std::min<qsizetype>(qsizetype(N), text.size());
    std::copy(text.utf16() + text.size() - count, text.utf16() + text.size(), end.begin());
    return end;
}

} // namespace

SharedText::Piece SharedText::makePiece(QStringView text)
{
    const auto end = endOf<EndKept>(text);
    if (QtPrivate::isLatin1(text))
        return {std::make_shared<SharedBlock>(text.toLatin1()), text.size(), false, end};
    return {std::make_shared<SharedBlock>(QByteArray(reinterpret_cast<const char*>(text.data()),
                                                     text.size() * qsizetype(sizeof(QChar)))),
            text.size(), true, end};
}

bool SharedText::matches(const Piece& piece, QStringView text)
{
    if (text.size() != piece.length || endOf<EndKept>(text) != piece.end)
        return false;
    const QByteArray bytes = piece.block->bytes();
    if (piece.wide)
        return std::memcmp(bytes.constData(), text.data(), size_t(bytes.size())) == 0;
    return text == QLatin1StringView(bytes);
}

void SharedText::unpack(const Piece& piece, qsizetype from, qsizetype count, char16_t* out)
{
    const QByteArray bytes = piece.block->bytes();
    if (piece.wide) {
        std::memcpy(out, bytes.constData() + from * 2, size_t(count) * 2);
        return;
    }
    const auto* in = reinterpret_cast<const uchar*>(bytes.constData()) + from;
    for (qsizetype i = 0; i < count; ++i)
        out[i] = in[i];
}

template <typename F>
void SharedText::forPieces(qsizetype from, qsizetype to, F f) const
{
    qsizetype at = 0;
    for (const auto& chunk : m_pieces.chunks()) {
        for (const Piece& piece : *chunk) {
            if (at >= to)
                return;
            if (at + piece.length > from)
                f(piece, at);
            at += piece.length;
        }
    }
}

QString SharedText::toString() const
{
    return mid(0, m_size);
}

QString SharedText::mid(qsizetype from, qsizetype count) const
{
    QString text(count, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    forPieces(from, from + count, [&](const Piece& piece, qsizetype start) {
        const qsizetype lo = std::max(from, start);
        const qsizetype hi = std::min(from + count, start + piece.length);
        unpack(piece, lo - start, hi - lo, out + (lo - from));
    });
    return text;
}

bool SharedText::equals(GapView text) const
{
    return text.size() == m_size && holdsAt(0, text);
}

bool SharedText::holdsRunAt(qsizetype position, QStringView text) const
{
    if (position < 0 || position + text.size() > m_size)
        return false;
    bool same = true;
    forPieces(position, position + text.size(), [&](const Piece& piece, qsizetype start) {
        if (!same)
            return;
        const qsizetype lo = std::max(position, start);
        const qsizetype hi = std::min(position + text.size(), start + piece.length);
        if (lo == start && hi == start + piece.length)
            same = matches(piece, text.sliced(lo - position, hi - lo));
        else
            same = mid(lo, hi - lo) == text.sliced(lo - position, hi - lo);
    });
    return same;
}

std::pair<qsizetype, qsizetype> SharedText::sharedEnds(const SharedText& other) const
{
    const auto& mine = m_pieces;
    const auto& theirs = other.m_pieces;
    const size_t count = std::min(mine.size(), theirs.size());
    const auto& myChunks = mine.chunks();
    const auto& theirChunks = theirs.chunks();
    const size_t chunks = std::min(myChunks.size(), theirChunks.size());
    // Chunks both hold are passed whole, by their weight; the pieces after them one by one.
    qsizetype front = 0;
    size_t i = 0;
    for (size_t c = 0; c < chunks && myChunks[c] == theirChunks[c]; ++c) {
        front += qsizetype(mine.chunkWeight(c));
        i += myChunks[c]->size();
    }
    for (; i < count && mine[i].block == theirs[i].block; ++i)
        front += mine[i].length;
    qsizetype back = 0;
    size_t k0 = 1;
    for (size_t c = 1; c <= chunks && myChunks[myChunks.size() - c] == theirChunks[theirChunks.size() - c]; ++c) {
        const size_t pieces = myChunks[myChunks.size() - c]->size();
        if (k0 - 1 + pieces > count - i)
            break;
        back += qsizetype(mine.chunkWeight(myChunks.size() - c));
        k0 += pieces;
    }
    for (size_t k = k0; k <= count - i; ++k) {
        const Piece& a = mine[mine.size() - k];
        if (a.block != theirs[theirs.size() - k].block)
            break;
        back += a.length;
    }
    return {front, back};
}

qsizetype SharedText::memoryBytes(std::unordered_set<const void*>& counted) const
{
    qsizetype bytes = qsizetype(m_pieces.memoryBytes(counted));
    m_pieces.forEach([&](const Piece& piece) {
        if (counted.insert(piece.block.get()).second)
            bytes += qsizetype(sizeof(SharedBlock)) + piece.block->memoryBytes();
    });
    return bytes;
}
