#pragma once

#include <QString>
#include <QStringList>

// One subcommand of loomcraft-cli: run() gets the arguments after the subcommand's name
// and returns the exit code (see CommandLine).
struct CliCommand {
    const char* name;
    const char* usage;   // the synopsis after "loomcraft-cli "
    const char* summary; // one line for --help
    int (*run)(const QStringList& args);
};

int RunSpinCommand(const QStringList& args);
int RunCountCommand(const QStringList& args);
int RunMultiCommand(const QStringList& args);
int RunUniqueCommand(const QStringList& args);
int RunSmartTokensCommand(const QStringList& args);
int RunDecryptCommand(const QStringList& args);

// Prints "loomcraft-cli: <reason>" and the synopsis, returns the usage exit code.
int UsageError(const CliCommand& command, const QString& reason);
const CliCommand& CommandNamed(const char* name);
