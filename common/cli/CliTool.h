#pragma once

#include <QString>
#include <QStringList>

#include <span>

// One subcommand of a command-line tool: run() gets the arguments after the subcommand's
// name and returns the exit code (see CommandLine).
struct CliCommand {
    const char* name;
    const char* usage;   // the synopsis after the tool's name
    const char* summary; // what --help says of it
    int (*run)(const QStringList& args);
};

// A tool's subcommands and the notes --help prints after them.
struct CliTool {
    const char* program; // "loomcraft-cli"
    std::span<const CliCommand> commands;
    const char* helpNotes;
};

// Runs the subcommand the arguments name: "--help" lists them all, "COMMAND --help" shows
// one, "--version" prints the tool's name and release; a missing or unknown command is a
// usage error.
int RunCliTool(const CliTool& tool, int argc, char** argv);

// The subcommand called name; it must exist.
const CliCommand& CommandNamed(const CliTool& tool, const char* name);

// Prints "<tool> <command>: <reason> (usage: <tool> <synopsis>)" on standard error and
// returns the usage exit code.
int UsageError(const CliCommand& command, const QString& reason);
// Prints "<tool>: <message>" on standard error and returns the file exit code.
int Failure(const QString& message);
