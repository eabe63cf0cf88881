/*
 * Spins an article by one of two roads. Bytes with a UTF-16 mark go through a QString and leave in
 * a single write; others are resolved as bytes, piece by piece, with Windows-1252 turned into
 * UTF-8 only on the way out. Both roads test for a blank article before they use the random
 * source.
 */
#include "SpinArticleBytes.h"

#include "SpinResolver.h"
#include "SpinStreamResolver.h"
#include "TextCodec.h"
#include "TextFile.h"
#include "TrimText.h"

#include <algorithm>
#include <cstring>

namespace {

bool isBlank(const char* data, qsizetype size)
{
    // The cast matters where char is signed: bytes from 0x80 up would be negative and pass as
    // blank. No bytes at all count as blank.
    return std::all_of(data, data + size, [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

} // namespace

void SpinArticleBytes(const QByteArray& bytes, RandomSource& random,
                      const std::function<void(const char* data, qsizetype size)>& write)
{
    if (HasUtf16ByteOrderMark(bytes)) {
        // UTF-16 holds zero bytes in every ASCII character: the whole-text road reads it.
        const QString text = JoinLinesCrLf(DecodeUpToNul(bytes));
        if (!IsBlankText(text)) {
            const QByteArray out = JoinLinesCrLf(ResolveSpinText(text, random)).toUtf8();
            write(out.constData(), out.size());
        }
        return;
    }
    const char* data = bytes.constData();
    const void* nul = std::memchr(data, 0, size_t(bytes.size()));
    qsizetype size = nul ? static_cast<const char*>(nul) - data : bytes.size();
    const TextEncoding encoding = DetectTextEncoding(data, size);
    if (encoding == TextEncoding::Utf8) {
        const qsizetype mark = Utf8MarkLength(data, size);
        data += mark;
        size -= mark;
    }
    if (isBlank(data, size))
        return;

    QByteArray converted;
    SpinStreamResolver::Sink sink = write;
    if (encoding == TextEncoding::Cp1252) {
        sink = [&](const char* piece, qsizetype length) {
            // One Windows-1252 byte becomes at most three in UTF-8, as 0x80 becomes E2 82 AC. The
            // buffer only grows and is reused, so a piece handed to write is overwritten by the
            // next one.
            if (converted.size() < 3 * length)
                converted.resize(3 * length);
            write(converted.constData(), Cp1252ToUtf8(piece, length, converted.data()));
        };
    }
    SpinStreamResolver resolver(random, std::move(sink));
    // Fed in pieces so that settled output leaves while the rest is resolved.
    constexpr qsizetype Piece = 64 * 1024;
    for (qsizetype at = 0; at < size; at += Piece)
        resolver.feed(data + at, std::min(Piece, size - at));
    resolver.finish();
}
