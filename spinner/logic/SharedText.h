#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <unordered_set>
#include <vector>

// A text kept in pieces of about 16 K characters that copies of it share. Assigning a new
// text keeps the pieces it still holds, so snapshots that differ by a keystroke share all
// but one piece. Pieces whose characters all lie below 256 take one byte a character.
class SharedText {
public:
    // Becomes text, keeping the leading and trailing pieces that text still holds.
    void assign(QStringView text);
    QString toString() const;
    bool equals(QStringView text) const;
    qsizetype size() const { return m_size; }

    // Bytes held by pieces not yet in counted, which then holds them too.
    qsizetype memoryBytes(std::unordered_set<const void*>& counted) const;

    static constexpr qsizetype PieceLength = 16 * 1024;

private:
    struct Piece {
        QByteArray data; // Latin-1, or UTF-16 when wide
        bool wide = false;
        qsizetype length() const { return wide ? data.size() / 2 : data.size(); }
    };

    static Piece makePiece(QStringView text);
    static bool matches(const Piece& piece, QStringView text);

    std::vector<Piece> m_pieces;
    qsizetype m_size = 0;
};
