#pragma once

#include <QString>
#include <QStringList>

// One subcommand of weavecraft-cli: run() gets the arguments after the subcommand's name
// and returns the exit code (see CommandLine).
struct CliCommand {
    const char* name;
    const char* usage;   // the synopsis after "weavecraft-cli "
    const char* summary; // one line for --help
    int (*run)(const QStringList& args);
};

int RunShuffleCommand(const QStringList& args);
int RunSuperCommand(const QStringList& args);

// Prints the reason and the synopsis on standard error, returns the usage exit code.
int UsageError(const CliCommand& command, const QString& reason);
// Prints "weavecraft-cli: <message>" on standard error, returns the file exit code.
int Failure(const QString& message);
const CliCommand& CommandNamed(const char* name);
