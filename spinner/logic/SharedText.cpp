#include "SharedText.h"

#include "SharedPieces.h"

#include <cstring>

void SharedText::assign(QStringView text)
{
    RebuildPieces(
        m_pieces, text.size(), PieceLength, [](const Piece& piece) { return piece.length(); },
        [&](const Piece& piece, qsizetype at) { return matches(piece, text.sliced(at, piece.length())); },
        [&](qsizetype at, qsizetype count) { return makePiece(text.sliced(at, count)); });
    m_size = text.size();
}

SharedText::Piece SharedText::makePiece(QStringView text)
{
    if (QtPrivate::isLatin1(text))
        return {text.toLatin1(), false};
    return {QByteArray(reinterpret_cast<const char*>(text.data()), text.size() * qsizetype(sizeof(QChar))),
            true};
}

bool SharedText::matches(const Piece& piece, QStringView text)
{
    if (piece.wide)
        return std::memcmp(piece.data.constData(), text.data(), size_t(piece.data.size())) == 0;
    return text == QLatin1StringView(piece.data);
}

QString SharedText::toString() const
{
    QString text(m_size, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const Piece& piece : m_pieces) {
        const qsizetype n = piece.length();
        if (piece.wide) {
            std::memcpy(out, piece.data.constData(), size_t(piece.data.size()));
        } else {
            const auto* in = reinterpret_cast<const uchar*>(piece.data.constData());
            for (qsizetype i = 0; i < n; ++i)
                out[i] = in[i];
        }
        out += n;
    }
    return text;
}

bool SharedText::equals(QStringView text) const
{
    if (text.size() != m_size)
        return false;
    qsizetype at = 0;
    for (const Piece& piece : m_pieces) {
        if (!matches(piece, text.sliced(at, piece.length())))
            return false;
        at += piece.length();
    }
    return true;
}

qsizetype SharedText::memoryBytes(std::unordered_set<const void*>& counted) const
{
    qsizetype bytes = qsizetype(m_pieces.capacity() * sizeof(Piece));
    for (const Piece& piece : m_pieces)
        if (counted.insert(piece.data.constData()).second)
            bytes += piece.data.capacity();
    return bytes;
}
