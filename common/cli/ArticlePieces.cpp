#include "ArticlePieces.h"

#include "FileSystemName.h"
#include "PieceDecoder.h"
#include "TextCodec.h"
#include "TextFile.h"
#include "Utf8Checker.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>

namespace {

bool isStandardInput(const QString& pathOrEmpty)
{
    return pathOrEmpty.isEmpty() || pathOrEmpty == QLatin1String("-");
}

// A pipe's text is held in memory up to this size, and copied to a temporary file beyond.
constexpr qsizetype kHeldPipeBytes = 8 << 20;

// Fills data with up to size bytes, as many as there are; -1 when reading fails.
qsizetype readPiece(QIODevice& device, char* data, qsizetype size)
{
    const auto* file = qobject_cast<const QFileDevice*>(&device);
    qsizetype got = 0;
    while (got < size) {
        const qint64 read = device.read(data + got, size - got);
        // A directory or a broken device is an error, not an empty article.
        if (read < 0 || (file && file->error() != QFileDevice::NoError))
            return -1;
        if (read == 0)
            break;
        got += read;
    }
    return got;
}

// Where a text's bytes end and how they are to be read, learnt from the bytes in order: the
// first two tell UTF-16, the text ends at its first NUL (a NUL character in UTF-16), and
// whether the text before it is UTF-8.
class TextEndScan {
public:
    // Takes the next bytes; returns how many of them belong to the text.
    qsizetype feed(const char* data, qsizetype size)
    {
        for (qsizetype i = 0; i < size && m_seen + i < qsizetype(sizeof m_head); ++i)
            m_head[m_seen + i] = data[i];
        const qsizetype start = m_seen;
        m_seen += size;
        if (m_nul >= 0)
            return 0;
        qsizetype text = size;
        if (utf16()) {
            // Two-byte units from offset 2 on; a unit may be split between two pieces.
            for (qsizetype i = 0; i < size; ++i) {
                const qsizetype at = start + i;
                if (at < 2)
                    continue;
                if (at % 2 == 0) {
                    m_unitStart = data[i];
                } else if (m_unitStart == 0 && data[i] == 0) {
                    m_nul = at - 1;
                    text = i > 0 ? i - 1 : 0; // the unit's first byte may be in the last piece
                    break;
                } else {
                    m_beforeNul[0] = m_unitStart;
                    m_beforeNul[1] = data[i];
                }
            }
        } else if (const void* nul = std::memchr(data, 0, size_t(size))) {
            text = static_cast<const char*>(nul) - data;
            m_nul = start + text;
        }
        if (!utf16()) {
            m_utf8.feed(data, text);
            if (text > 0)
                m_beforeNul[1] = data[text - 1];
        }
        m_textLength += text;
        if (utf16() && m_nul >= 0)
            m_textLength = m_nul; // the NUL's first byte came in an earlier piece
        return text;
    }
    // True once the bytes seen tell whether text follows the NUL.
    bool done() const { return m_nul >= 0 && m_seen > m_nul + nulWidth(); }
    // How many more bytes are of use: after a NUL, only the byte that tells whether text
    // follows it.
    qsizetype bytesWanted() const
    {
        return m_nul < 0 ? std::numeric_limits<qsizetype>::max() : m_nul + nulWidth() + 1 - m_seen;
    }

    bool utf16() const { return m_seen >= 2 && HasUtf16ByteOrderMark(QByteArray::fromRawData(m_head, 2)); }
    qsizetype textLength() const { return m_textLength; }
    IgnoredAfterNul ignored() const
    {
        IgnoredAfterNul ignored;
        if (m_nul < 0 || m_seen <= m_nul + nulWidth())
            return ignored;
        ignored.offset = m_nul;
        char before = 0;
        if (!utf16() && m_nul > 0) {
            before = m_beforeNul[1];
        } else if (utf16() && m_nul >= 4) {
            const bool bigEnd = m_head[0] == '\xFE';
            const char high = bigEnd ? m_beforeNul[0] : m_beforeNul[1];
            before = high == 0 ? (bigEnd ? m_beforeNul[1] : m_beforeNul[0]) : 0;
        }
        ignored.afterBreak = before == '\r' || before == '\n';
        return ignored;
    }
    // How the text is decoded, and how many bytes of marks at its start are skipped.
    PieceDecoder::Encoding encoding() const
    {
        if (utf16())
            return m_head[0] == '\xFE' ? PieceDecoder::Encoding::Utf16BigEndian
                                       : PieceDecoder::Encoding::Utf16LittleEndian;
        return m_utf8.valid() ? PieceDecoder::Encoding::Utf8 : PieceDecoder::Encoding::Cp1252;
    }
    qsizetype marks() const
    {
        if (utf16())
            return 2;
        if (encoding() != PieceDecoder::Encoding::Utf8)
            return 0;
        // The mark, and one more right after it, which decoding drops too.
        const qsizetype head = std::min<qsizetype>(m_textLength, sizeof m_head);
        qsizetype mark = Utf8MarkLength(m_head, head);
        if (mark > 0)
            mark += Utf8MarkLength(m_head + mark, head - mark);
        return mark;
    }

private:
    qsizetype nulWidth() const { return utf16() ? 2 : 1; }

    char m_head[6] = {};
    qsizetype m_seen = 0;
    qsizetype m_nul = -1;
    qsizetype m_textLength = 0;
    char m_unitStart = 1;
    char m_beforeNul[2] = {};
    Utf8Checker m_utf8;
};

// An unnamed file in the temporary folder: nothing of it stays once it is closed, however
// the process ends.
std::optional<QString> openUnnamedFile(QFile& file)
{
    const QByteArray folder = QFile::encodeName(QDir::tempPath());
    int fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        QByteArray name = folder + "/.wordloom-input-XXXXXX";
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0)
            ::unlink(name.constData());
    }
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    if (!file.open(fd, QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    return std::nullopt;
}

} // namespace

Status ReadArticleInPieces(const QString& pathOrEmpty, const std::vector<ArticlePass>& passes,
                           IgnoredAfterNul* ignored, bool noteIgnored, qsizetype pieceBytes)
{
    const bool standardInput = isStandardInput(pathOrEmpty);
    QFile in;
    if (standardInput) {
        if (!in.open(stdin, QIODevice::ReadOnly))
            return Status::failure(QStringLiteral("Cannot read standard input. %1").arg(in.errorString()));
    } else if (const auto reason = OpenFileAt(in, pathOrEmpty, QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return Status::failure(CannotOpenFileMessage(pathOrEmpty, *reason));
    }
    const auto unreadable = [&](const QIODevice& file) {
        return Status::failure(standardInput
                                   ? QStringLiteral("Cannot read standard input. %1").arg(file.errorString())
                                   : CannotReadFileMessage(pathOrEmpty, file.errorString()));
    };
    // Standard input redirected from a file may start anywhere in it: each pass goes back
    // to where the reading began.
    qint64 start = 0;
    if (standardInput && !in.isSequential())
        start = std::max<qint64>(0, ::lseek(STDIN_FILENO, 0, SEEK_CUR));
    pieceBytes = std::max<qsizetype>(pieceBytes, 1);
    QByteArray buffer(pieceBytes, Qt::Uninitialized);
    char* const piece = buffer.data();

    // What cannot be read twice is kept as far as its text goes: in memory while it is short,
    // then in a file of its own.
    const bool copied = in.isSequential();
    QByteArray held;
    QFile spool;
    const auto noCopy = [&](const QString& reason) {
        return Status::failure(QStringLiteral("Cannot read %1: no room for a temporary copy of it. %2")
                                   .arg(standardInput ? QStringLiteral("standard input") : u'"' + pathOrEmpty + u'"',
                                        reason));
    };
    const auto keep = [&](const char* data, qsizetype size) -> std::optional<QString> {
        if (!spool.isOpen() && held.size() + size <= kHeldPipeBytes) {
            held.append(data, size);
            return std::nullopt;
        }
        if (!spool.isOpen()) {
            if (auto reason = openUnnamedFile(spool))
                return reason;
            if (spool.write(held) != held.size())
                return QString::fromLocal8Bit(std::strerror(errno));
            held = QByteArray();
        }
        if (spool.write(data, size) != size)
            return QString::fromLocal8Bit(std::strerror(errno));
        return std::nullopt;
    };
    TextEndScan scan;
    for (;;) {
        // Past a NUL only the bytes that tell whether text follows it are read.
        const qsizetype want = std::min(pieceBytes, scan.bytesWanted());
        if (want <= 0)
            break;
        const qsizetype got = readPiece(in, piece, want);
        if (got < 0)
            return unreadable(in);
        if (got == 0)
            break;
        const qsizetype text = scan.feed(piece, got);
        if (copied && text > 0)
            if (const auto reason = keep(piece, text))
                return noCopy(*reason);
        if (scan.done() || got < want)
            break;
    }
    const IgnoredAfterNul found = scan.ignored();
    if (noteIgnored)
        NoteIgnoredAfterNul(pathOrEmpty, found);
    if (ignored)
        *ignored = found;

    QBuffer memory(&held);
    if (copied && !spool.isOpen())
        memory.open(QIODevice::ReadOnly);
    QIODevice& source = !copied ? static_cast<QIODevice&>(in)
                                : spool.isOpen() ? static_cast<QIODevice&>(spool) : memory;
    const qsizetype length = scan.textLength();
    const qsizetype marks = std::min(scan.marks(), length);
    QString text;
    for (const ArticlePass& pass : passes) {
        if (!source.seek(copied ? 0 : start))
            return unreadable(source);
        PieceDecoder decoder(scan.encoding());
        bool wanted = true;
        // A file that changed since it was looked through is taken as it is now, as far as
        // its text went then.
        for (qsizetype done = 0; done < length && wanted;) {
            const qsizetype got = readPiece(source, piece, std::min(pieceBytes, length - done));
            if (got < 0)
                return unreadable(source);
            if (got == 0)
                break;
            const qsizetype skip = std::clamp<qsizetype>(marks - done, 0, got);
            done += got;
            text.clear();
            decoder.decode(piece + skip, got - skip, text);
            if (!text.isEmpty())
                wanted = pass.feed(text);
        }
        if (wanted) {
            text.clear();
            decoder.finish(text);
            if (!text.isEmpty())
                pass.feed(text);
        }
        pass.finish();
    }
    return Status::success();
}
