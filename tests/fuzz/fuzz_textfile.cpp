#include "FuzzTargets.h"
#include "TextCodec.h"
#include "TextFile.h"

#include <cstdlib>

// Any bytes decode, in one pass as in two steps; lines rejoin with CR LF after each, and
// reading the written form back gives the same text.
int Fuzz_textfile(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = JoinLinesCrLf(DecodeUpToNul(bytes));
    if (!text.isEmpty() && !text.endsWith(QLatin1String("\r\n")))
        std::abort();
    if (DecodeAsCrLfLines(bytes) != text)
        std::abort();
    // A leading U+FEFF is read back as a byte-order mark, the one text that doesn't round-trip.
    if (!text.startsWith(QChar(0xFEFF)) && JoinLinesCrLf(DecodeUpToNul(EncodeText(text))) != text)
        std::abort();
    const QStringList lines = SplitLines(text);
    if (lines.join(QLatin1String("\r\n")) + (lines.isEmpty() ? QString() : QStringLiteral("\r\n")) != text)
        std::abort();
    return 0;
}
