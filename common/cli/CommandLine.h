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

// Standard input, or the named file, read as an article file (lines joined with CR LF).
Expected<QString> ReadArticleInput(const QString& pathOrEmpty);
// The bytes of standard input or of the named file, as they are.
Expected<QByteArray> ReadArticleInputBytes(const QString& pathOrEmpty);

// Writes text to standard output as UTF-8, checked (see StandardOutput); false once a
// write has failed, after which a long output may stop early.
bool WriteStdout(const QString& text);
// Writes one line to standard error.
void WriteStderr(const QString& line);
