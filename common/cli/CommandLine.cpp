#include "CommandLine.h"

#include "FileSystemName.h"

#include "StandardOutput.h"
#include "TextCodec.h"
#include "TextFile.h"

#include <QCoreApplication>
#include <QFile>

#include <optional>

#include <algorithm>

#include <cstdio>

Expected<CommandLine> CommandLine::parse(const QStringList& args, const QSet<QString>& valueOptions,
                                         const QSet<QString>& flags)
{
    CommandLine line;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (optionsEnded || !arg.startsWith(QLatin1String("--")) || arg == QLatin1String("-")) {
            line.m_positionals.append(arg);
            continue;
        }
        if (arg == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        QString name = arg.mid(2);
        std::optional<QString> inlineValue;
        if (const qsizetype eq = name.indexOf(u'='); eq >= 0) {
            inlineValue = name.mid(eq + 1);
            name.truncate(eq);
        }
        if (flags.contains(name) && !inlineValue) {
            line.m_flags.insert(name);
        } else if (valueOptions.contains(name)) {
            if (inlineValue) {
                line.m_values.insert(name, *inlineValue);
            } else if (i + 1 < args.size()) {
                line.m_values.insert(name, args.at(++i));
            } else {
                return Expected<CommandLine>::failure(
                    QStringLiteral("option --%1 needs a value").arg(name));
            }
        } else {
            return Expected<CommandLine>::failure(QStringLiteral("unknown option --%1").arg(name));
        }
    }
    return line;
}

Expected<std::optional<std::uint64_t>> CommandLine::unsignedValue(const QString& option,
                                                                  std::uint64_t max) const
{
    if (!m_values.contains(option))
        return std::optional<std::uint64_t>();
    const QString text = m_values.value(option);
    bool ok = false;
    const qulonglong number = text.toULongLong(&ok, 10);
    if (!ok || text.startsWith(u'+') || text.startsWith(u'-') || number > max)
        return Expected<std::optional<std::uint64_t>>::failure(
            QStringLiteral("--%1 needs a whole number from 0 to %2, not \"%3\"")
                .arg(option).arg(max).arg(text));
    return std::optional<std::uint64_t>(number);
}

namespace {

QString inputName(const QString& pathOrEmpty)
{
    return pathOrEmpty.isEmpty() || pathOrEmpty == QLatin1String("-") ? QStringLiteral("standard input")
                                                                       : u'"' + pathOrEmpty + u'"';
}

} // namespace

IgnoredAfterNul FindIgnoredAfterNul(const QByteArray& bytes)
{
    IgnoredAfterNul ignored;
    const qsizetype nul = NulOffset(bytes, 0);
    const bool utf16 = HasUtf16ByteOrderMark(bytes);
    if (nul < 0 || nul + (utf16 ? 2 : 1) >= bytes.size())
        return ignored;
    ignored.offset = nul;
    char before = 0; // the character before the NUL, when it is ASCII
    if (!utf16 && nul > 0) {
        before = bytes[nul - 1];
    } else if (utf16 && nul >= 4) {
        const bool bigEnd = bytes.startsWith("\xFE\xFF");
        const char high = bytes[nul - (bigEnd ? 2 : 1)];
        before = high == 0 ? bytes[nul - (bigEnd ? 1 : 2)] : 0;
    }
    ignored.afterBreak = before == '\r' || before == '\n';
    return ignored;
}

QString IgnoredAfterNulNote(qsizetype offset)
{
    return QStringLiteral("text after a NUL byte at offset %1 was ignored").arg(offset);
}

void NoteIgnoredAfterNul(const QString& pathOrEmpty, const IgnoredAfterNul& ignored)
{
    if (ignored.offset >= 0)
        WriteStderr(QCoreApplication::applicationName() + QStringLiteral(": ") + inputName(pathOrEmpty)
                    + QStringLiteral(": ") + IgnoredAfterNulNote(ignored.offset));
}

Expected<QString> ReadArticleInput(const QString& pathOrEmpty, IgnoredAfterNul* ignored)
{
    const Expected<QByteArray> bytes = ReadArticleInputBytes(pathOrEmpty);
    if (!bytes)
        return Expected<QString>::failure(bytes.error());
    const IgnoredAfterNul found = FindIgnoredAfterNul(*bytes);
    NoteIgnoredAfterNul(pathOrEmpty, found);
    if (ignored)
        *ignored = found;
    return DecodeAsCrLfLines(*bytes);
}

Expected<QByteArray> ReadArticleInputBytes(const QString& pathOrEmpty, qint64 limit)
{
    const bool standardInput = pathOrEmpty.isEmpty() || pathOrEmpty == QLatin1String("-");
    QFile in;
    std::optional<QString> notOpened;
    if (standardInput) {
        if (!in.open(stdin, QIODevice::ReadOnly))
            notOpened = in.errorString();
    } else {
        notOpened = OpenFileAt(in, pathOrEmpty, QIODevice::ReadOnly);
    }
    const bool opened = !notOpened;
    const auto unreadable = [&] {
        return Expected<QByteArray>::failure(
            standardInput ? QStringLiteral("Cannot read standard input. %1").arg(in.errorString())
                          : CannotReadFileMessage(pathOrEmpty, in.errorString()));
    };
    if (!opened)
        return standardInput ? unreadable()
                             : Expected<QByteArray>::failure(CannotOpenFileMessage(pathOrEmpty, *notOpened));
    const auto tooLarge = [&] {
        return Expected<QByteArray>::failure(
            QStringLiteral("Cannot read %1: an article of more than %2 bytes is more than this command holds in memory")
                .arg(inputName(pathOrEmpty))
                .arg(limit));
    };
    // A regular file that is plainly too large, and has no NUL early on, is refused
    // without reading it all; a pipe or a device is read in pieces up to its text's end.
    QByteArray bytes;
    const qint64 known = in.isSequential() ? 0 : in.size();
    bytes.reserve(qsizetype(std::min<qint64>(known, limit) + 2));
    constexpr qsizetype kPiece = 1 << 20;
    for (;;) {
        const qsizetype from = bytes.size();
        const qsizetype want = std::min<qsizetype>(kPiece, limit + 2 - from);
        bytes.resize(from + want);
        const qint64 got = in.read(bytes.data() + from, want);
        if (got < 0) {
            return unreadable();
        }
        bytes.resize(from + got);
        // A directory or a broken device is an error, not an empty article.
        if (in.error() != QFileDevice::NoError)
            return unreadable();
        if (got == 0)
            break;
        // A byte or two past the NUL tells whether text follows it; nothing more is read.
        const qsizetype nul = NulOffset(bytes, std::max<qsizetype>(0, from - 1));
        if (nul >= 0) {
            const qsizetype need = nul + (HasUtf16ByteOrderMark(bytes) ? 4 : 2);
            if (bytes.size() < need) {
                bytes.resize(need);
                qsizetype have = from + got;
                while (have < need) {
                    const qint64 more = in.read(bytes.data() + have, need - have);
                    if (more <= 0)
                        break;
                    have += more;
                }
                bytes.resize(have);
            }
            break;
        }
        if (bytes.size() > limit)
            return tooLarge();
    }
    bytes.squeeze();
    return bytes;
}

bool WriteStdout(const QString& text)
{
    return StandardOutput::write(text.toUtf8());
}

void WriteStderr(const QString& line)
{
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
}
