#pragma once

#include "CliTool.h"
#include "CommandLine.h"

#include <functional>
#include <optional>

// The arguments of a subcommand that reads at most one article file after its options, and
// the article (the file named, else standard input).
struct ArticleInput {
    CommandLine line;
    QString article;
    IgnoredAfterNul ignored; // where text after a NUL byte was left unread
    std::optional<int> failure; // the exit code, once a usage error or a failed read is reported
};

// Parses args and lets checkOptions reject option values (it returns a usage reason, else
// nothing), without reading the article: for a command that reads it in pieces.
ArticleInput ParseArticleCommand(
    const CliCommand& self, const QStringList& args, const QSet<QString>& valueOptions = {},
    const QSet<QString>& flags = {},
    const std::function<QString(const CommandLine& line)>& checkOptions = {});

// Parses args, lets checkOptions reject option values (it returns a usage reason, else
// nothing), then reads the article; a usage error goes before reading.
ArticleInput ReadArticleCommand(
    const CliCommand& self, const QStringList& args, const QSet<QString>& valueOptions = {},
    const QSet<QString>& flags = {},
    const std::function<QString(const CommandLine& line)>& checkOptions = {});

// Runs a subcommand that takes no options, reads one article (the file named, else standard
// input) and prints one line about it.
int RunArticleReport(const CliCommand& self, const QStringList& args,
                     const std::function<QString(const QString& article)>& report);
