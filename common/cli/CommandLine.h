#pragma once

#include "Expected.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The arguments of one command-line subcommand: "--name value" options, "--flag" switches
// and positional arguments. Exit codes of the tools: 0 success, 1 a file could not be
// read or written, 2 a usage error.
class CommandLine {
public:
    static constexpr int kSuccess = 0;
    static constexpr int kFileError = 1;
    static constexpr int kUsageError = 2;

    // valueOptions take a value ("--seed 5" or "--seed=5"); flags do not.
    static Expected<CommandLine> parse(const QStringList& args, const QSet<QString>& valueOptions,
                                       const QSet<QString>& flags = {});

    bool has(const QString& option) const { return m_values.contains(option) || m_flags.contains(option); }
    QString value(const QString& option, const QString& fallback = {}) const
    {
        return m_values.value(option, fallback);
    }
    const QStringList& positionals() const { return m_positionals; }

    // An unsigned decimal option; nothing when absent, a usage reason when malformed.
    Expected<std::optional<std::uint64_t>> unsignedValue(const QString& option,
                                                         std::uint64_t max = UINT64_MAX) const;

private:
    QHash<QString, QString> m_values;
    QSet<QString> m_flags;
    QStringList m_positionals;
};

// The most bytes of an article a command holds whole in memory (all, multi and
// smart-tokens, which work on the whole text at once): what keeps such a command well under
// 256 MB. The others read in pieces (ArticlePieces.h) and have no limit.
inline constexpr qint64 kMaxArticleInMemory = 32 * 1024 * 1024;

// Where text after a NUL byte was ignored: the NUL's offset in bytes from the start of the
// input, and whether a line break came right before it (-1 when nothing was ignored).
struct IgnoredAfterNul {
    qsizetype offset = -1;
    bool afterBreak = false;
};

// Standard input, or the named file, read as an article file (lines joined with CR LF). Text
// after a NUL byte, where the text ends, is not read, and standard error says so; ignored,
// when given, tells where. An article of more than kMaxArticleInMemory bytes is refused.
Expected<QString> ReadArticleInput(const QString& pathOrEmpty, IgnoredAfterNul* ignored = nullptr);
// The bytes of standard input or of the named file up to the end of its text: past a NUL
// byte at most one more byte is read, so an endless source ends there. More than
// limit bytes before that is refused.
Expected<QByteArray> ReadArticleInputBytes(const QString& pathOrEmpty, qint64 limit = kMaxArticleInMemory);

// Where text after a NUL byte in bytes (read as a text file: a NUL character in UTF-16)
// was ignored; offset -1 when nothing follows a NUL.
IgnoredAfterNul FindIgnoredAfterNul(const QByteArray& bytes);
// The note on standard error: "text after a NUL byte at offset N was ignored".
QString IgnoredAfterNulNote(qsizetype offset);
// Writes "<tool>: <input>: <note>" on standard error when text was ignored.
void NoteIgnoredAfterNul(const QString& pathOrEmpty, const IgnoredAfterNul& ignored);

// Writes text to standard output as UTF-8, checked (see StandardOutput); false once a
// write has failed, after which a long output may stop early.
bool WriteStdout(const QString& text);
// Writes one line to standard error.
void WriteStderr(const QString& line);
