#include "SpinArticleBytes.h"

#include "FileSystemName.h"

#include "ArticlePieces.h"
#include "CommandLine.h"
#include "SpinChoiceFile.h"
#include "SpinChoicePlan.h"
#include "SpinPlannedResolver.h"
#include "SpinResolver.h"
#include "TextCodec.h"
#include "TextFile.h"
#include "TrimText.h"
#include "Utf8Checker.h"

#include <QFile>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// Pieces of the file read at a time: small enough to stay in the processor's cache.
constexpr qsizetype kPiece = 64 * 1024;

bool isBlank(const char* data, qsizetype size)
{
    return std::all_of(data, data + size, [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

// The first bytes that hold the marks a UTF-8 article may start with.
constexpr qsizetype kHead = 6;

// The byte-order marks every reader of a UTF-8 article skips: its own and one more right
// after it, which decoding drops too (a text saved with its mark read back as a character).
qsizetype utf8MarksLength(const char* data, qsizetype size)
{
    qsizetype mark = Utf8MarkLength(data, size);
    if (mark > 0)
        mark += Utf8MarkLength(data + mark, size - mark);
    return mark;
}

// Resolves the text that pieces hands to the feed it is given, in the encoding given,
// writing UTF-8.
// makeResolver makes the resolver from the sink it is to write to.
template <typename MakeResolver, typename Pieces>
void spinPieces(TextEncoding encoding, const std::function<void(const char* data, qsizetype size)>& write,
                MakeResolver makeResolver, Pieces pieces)
{
    QByteArray converted;
    SpinPlannedResolver::Sink sink = write;
    if (encoding == TextEncoding::Cp1252) {
        sink = [&](const char* piece, qsizetype length) {
            if (converted.size() < 3 * length)
                converted.resize(3 * length);
            write(converted.constData(), Cp1252ToUtf8(piece, length, converted.data()));
        };
    }
    auto resolver = makeResolver(std::move(sink));
    // Fed in pieces so that settled output leaves while the rest is resolved.
    pieces([&resolver](const char* data, qsizetype size) {
        for (qsizetype at = 0; at < size; at += kPiece)
            resolver.feed(data + at, std::min(kPiece, size - at));
    });
    resolver.finish();
}

// Fills data with up to size bytes of file, as many as there are; -1 when reading fails.
qsizetype readPiece(QFile& file, char* data, qsizetype size)
{
    qsizetype got = 0;
    while (got < size) {
        const qint64 read = file.read(data + got, size - got);
        if (read < 0)
            return -1;
        if (read == 0)
            break;
        got += read;
    }
    return got;
}

// What cannot be read twice, or is UTF-16, read in pieces as the counting commands read it
// (a pipe goes through a temporary file): once to learn whether it is blank and to make the
// draws, once to write the alternatives chosen, handed on as UTF-8.
Status spinInPieces(const QString& path, RandomSource& random,
                    const std::function<void(const char* data, qsizetype size)>& write,
                    IgnoredAfterNul* ignored)
{
    bool blank = true;
    SpinChoiceFile choices;
    SpinChoicePlan plan(random, choices);
    std::optional<SpinPlannedResolver> resolver;
    QByteArray utf8;
    return ReadArticleInPieces(
        path,
        {ArticlePass{[&](QStringView piece) {
             blank = blank && std::all_of(piece.begin(), piece.end(), [](QChar c) { return c.unicode() <= 32; });
             utf8 = piece.toUtf8();
             plan.feed(utf8.constData(), utf8.size());
             return true;
         }},
         ArticlePass{[&](QStringView piece) {
                         if (blank)
                             return false;
                         if (!resolver)
                             resolver.emplace(random, choices, write);
                         utf8 = piece.toUtf8();
                         for (qsizetype at = 0; at < utf8.size(); at += kPiece)
                             resolver->feed(utf8.constData() + at, std::min(kPiece, utf8.size() - at));
                         return true;
                     },
                     [&] {
                         if (resolver)
                             resolver->finish();
                     }}},
        ignored, false);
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
        const qsizetype mark = utf8MarksLength(data, size);
        data += mark;
        size -= mark;
    }
    if (isBlank(data, size))
        return;

    SpinChoiceFile choices;
    SpinChoicePlan(random, choices).feed(data, size);
    const auto makeResolver = [&](SpinPlannedResolver::Sink sink) {
        return SpinPlannedResolver(random, choices, std::move(sink));
    };
    spinPieces(encoding, write, makeResolver, [&](const auto& feed) { feed(data, size); });
}

Status SpinArticleFile(const QString& path, RandomSource& random,
                       const std::function<void(const char* data, qsizetype size)>& write,
                       IgnoredAfterNul* ignored)
{
    if (ignored)
        *ignored = IgnoredAfterNul();
    struct stat info = {};
    const bool standardInput = path.isEmpty() || path == QLatin1String("-");
    if (standardInput || ::stat(EncodeFileName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        // A pipe or a device cannot be read twice.
        return spinInPieces(path, random, write, ignored);
    }
    // Unbuffered: the pieces go straight into the buffer, not through another one.
    QFile file;
    if (const auto reason = OpenFileAt(file, path, QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Status::failure(CannotOpenFileMessage(path, *reason));
    auto unreadable = [&] { return Status::failure(CannotReadFileMessage(path, file.errorString())); };
    QByteArray buffer(kPiece, Qt::Uninitialized);
    char* const piece = buffer.data();

    // The first reading: the text ends at the first NUL byte; the first bytes tell the marks.
    Utf8Checker utf8;
    // The draws, made as the text is first read, unless it is UTF-16.
    SpinChoiceFile choices;
    std::optional<SpinChoicePlan> plan;
    char head[kHead] = {};
    qsizetype length = 0;
    bool blankRest = true; // every byte after the head
    bool nulFound = false;
    char lastByte = 0;
    for (bool ended = false; !ended;) {
        const qsizetype got = readPiece(file, piece, kPiece);
        if (got < 0)
            return unreadable();
        qsizetype text = got;
        if (const void* nul = std::memchr(piece, 0, size_t(got))) {
            text = static_cast<const char*>(nul) - piece;
            ended = nulFound = true;
        }
        if (text > 0)
            lastByte = piece[text - 1];
        for (qsizetype i = 0; i < text && length + i < kHead; ++i)
            head[length + i] = piece[i];
        const qsizetype pastHead = std::clamp<qsizetype>(kHead - length, 0, text);
        blankRest = blankRest && isBlank(piece + pastHead, text - pastHead);
        utf8.feed(piece, text);
        if (length == 0 && !(text >= 2 && HasUtf16ByteOrderMark(QByteArray::fromRawData(piece, 2))))
            plan.emplace(random, choices);
        if (plan)
            plan->feed(piece, text);
        length += text;
        ended = ended || got < kPiece;
    }
    if (length >= 2 && HasUtf16ByteOrderMark(QByteArray::fromRawData(head, 2))) {
        // UTF-16 is decoded in pieces first.
        file.close();
        return spinInPieces(path, random, write, ignored);
    }
    if (ignored && nulFound && file.size() > length + 1)
        *ignored = {length, lastByte == '\r' || lastByte == '\n'};
    const TextEncoding encoding = utf8.valid() ? TextEncoding::Utf8 : TextEncoding::Cp1252;
    const qsizetype headLength = std::min(length, kHead);
    const qsizetype mark = encoding == TextEncoding::Utf8 ? utf8MarksLength(head, headLength) : 0;
    if (isBlank(head + mark, headLength - mark) && blankRest)
        return Status::success();

    // The second reading resolves as far as the first found text; a file that changed in
    // between is taken as it is now, up to that length.
    if (!file.seek(0))
        return unreadable();
    bool failed = false;
    const auto makeResolver = [&](SpinPlannedResolver::Sink sink) {
        return SpinPlannedResolver(random, choices, std::move(sink));
    };
    spinPieces(encoding, write, makeResolver, [&](const auto& feed) {
        for (qsizetype done = 0; done < length;) {
            const qsizetype got = readPiece(file, piece, std::min(kPiece, length - done));
            if (got <= 0) {
                failed = got < 0;
                return;
            }
            const qsizetype skip = std::clamp<qsizetype>(mark - done, 0, got);
            feed(piece + skip, got - skip);
            done += got;
        }
    });
    return failed ? unreadable() : Status::success();
}
