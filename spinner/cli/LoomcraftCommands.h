#pragma once

#include "CliTool.h"

// The subcommands of loomcraft-cli.
int RunSpinCommand(const QStringList& args);
int RunCountCommand(const QStringList& args);
int RunMultiCommand(const QStringList& args);
int RunUniqueCommand(const QStringList& args);
int RunSmartTokensCommand(const QStringList& args);
int RunDecryptCommand(const QStringList& args);
int RunCheckCommand(const QStringList& args);
int RunAllCommand(const QStringList& args);
int RunSimilarityCommand(const QStringList& args);
int RunSynonymsCommand(const QStringList& args);

// The loomcraft-cli subcommand called name.
const CliCommand& CommandNamed(const char* name);
