#pragma once

#include "CliTool.h"

#include <functional>

// Runs a subcommand that takes no options, reads one article (the file named, else standard
// input) and prints one line about it.
int RunArticleReport(const CliCommand& self, const QStringList& args,
                     const std::function<QString(const QString& article)>& report);
