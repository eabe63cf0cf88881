#include "ArticlePieces.h"
#include "FuzzTargets.h"
#include "TextCodec.h"
#include "TextFile.h"

#include <QFile>
#include <QTemporaryFile>

#include <cstdlib>

namespace {

// The bytes read back from a file in pieces give the text and the NUL note of the whole
// reading; the piece size comes from the first byte.
void compareInPieces(const QByteArray& bytes, const QString& expected)
{
    static QTemporaryFile file;
    if (!file.isOpen() && !file.open())
        return;
    file.resize(0);
    file.seek(0);
    file.write(bytes);
    file.flush();
    const qsizetype pieceBytes = bytes.isEmpty() ? 1 : 1 + static_cast<unsigned char>(bytes[0]) % 7;
    QString text;
    IgnoredAfterNul ignored;
    const Status read = ReadArticleInPieces(file.fileName(), {ArticlePass{[&](QStringView piece) {
                                                text += piece;
                                                return true;
                                            }}},
                                            &ignored, false, pieceBytes);
    const IgnoredAfterNul whole = FindIgnoredAfterNul(bytes);
    if (!read || text != expected || ignored.offset != whole.offset || ignored.afterBreak != whole.afterBreak)
        std::abort();
}

} // namespace

// Any bytes decode, in one pass as in two steps and in pieces from a file; lines rejoin with CR LF after each, and
// reading the written form back gives the same text.
int Fuzz_textfile(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = JoinLinesCrLf(DecodeUpToNul(bytes));
    if (!text.isEmpty() && !text.endsWith(QLatin1String("\r\n")))
        std::abort();
    if (DecodeAsCrLfLines(bytes) != text)
        std::abort();
    compareInPieces(bytes, text);
    // A leading U+FEFF is read back as a byte-order mark, the one text that doesn't round-trip.
    if (!text.startsWith(QChar(0xFEFF)) && JoinLinesCrLf(DecodeUpToNul(EncodeText(text))) != text)
        std::abort();
    const QStringList lines = SplitLines(text);
    if (lines.join(QLatin1String("\r\n")) + (lines.isEmpty() ? QString() : QStringLiteral("\r\n")) != text)
        std::abort();
    return 0;
}
