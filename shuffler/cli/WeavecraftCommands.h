#pragma once

#include "CliTool.h"

// The subcommands of weavecraft-cli.
int RunShuffleCommand(const QStringList& args);
int RunSuperCommand(const QStringList& args);

// The weavecraft-cli subcommand called name.
const CliCommand& CommandNamed(const char* name);
