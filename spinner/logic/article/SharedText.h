#pragma once

#include "ChunkedTable.h"
#include "GapView.h"
#include "SharedBlock.h"

#include <QString>
#include <QStringView>

#include <array>
#include <memory>
#include <unordered_set>
#include <vector>

// A text kept in pieces of about 16 K characters that copies of it share. Assigning a new
// text keeps the pieces it still holds, so snapshots that differ by a keystroke share all
// but one piece. Pieces whose characters all lie below 256 take one byte a character; a
// background compressor may pack them further.
class SharedText {
public:
    // Becomes text, keeping the leading and trailing pieces that text still holds. The
    // first sameFront and last sameBack characters, when given, are known to be those held
    // now and the ones between to be an edit's: a piece reaching into those is made anew
    // without being compared (a packed one would have to be unpacked).
    void assign(GapView text, qsizetype sameFront = 0, qsizetype sameBack = 0);
    // The same for a whole text taken in at once, each new piece compressed as soon as it
    // is made, so that its plain pieces never lie in memory all together.
    void assignPacked(GapView text);
    QString toString() const;
    // The characters [from, from + count), which must lie in the text.
    QString mid(qsizetype from, qsizetype count) const;
    bool equals(GapView text) const;
    // Whether the characters from position on begin with text.
    bool holdsAt(qsizetype position, GapView text) const
    {
        return holdsRunAt(position, text.head()) && holdsRunAt(position + text.head().size(), text.tail());
    }
    qsizetype size() const { return m_size; }

    // How many leading and trailing characters this text and other hold in the same
    // pieces: a quick lower bound on what they have in common.
    std::pair<qsizetype, qsizetype> sharedEnds(const SharedText& other) const;

    // The pieces the last assign made.
    const std::vector<std::weak_ptr<SharedBlock>>& madePieces() const { return m_made; }

    // Bytes held by pieces not yet in counted, which then holds them too.
    qsizetype memoryBytes(std::unordered_set<const void*>& counted) const;

    static constexpr qsizetype PieceLength = 16 * 1024;

private:
    static constexpr qsizetype EndKept = 8;
    struct Piece {
        std::shared_ptr<SharedBlock> block; // Latin-1, or UTF-16 when wide
        qsizetype length = 0;
        bool wide = false;
        // Its last characters (all of them when fewer), kept plain: a piece that an edit has
        // shifted mostly ends differently, which is told without unpacking the block.
        std::array<char16_t, EndKept> end{};
    };
    struct PieceLength_ {
        static long long of(const Piece& piece) { return piece.length; }
    };

    bool holdsRunAt(qsizetype position, QStringView text) const;
    static Piece makePiece(QStringView text);
    void assignPieces(GapView text, qsizetype sameFront, qsizetype sameBack, bool packed, bool changedBetween);
    static bool matches(const Piece& piece, QStringView text);
    static void unpack(const Piece& piece, qsizetype from, qsizetype count, char16_t* out);
    // Calls f(piece, start) for the pieces overlapping [from, to).
    template <typename F>
    void forPieces(qsizetype from, qsizetype to, F f) const;

    ChunkedTable<Piece, PieceLength_> m_pieces; // weighed by their characters
    qsizetype m_size = 0;
    std::vector<std::weak_ptr<SharedBlock>> m_made;
};
