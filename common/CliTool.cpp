/*
 * Runs a command-line tool from a table of commands: the first argument selects a command by exact
 * name, the remaining ones go to its run function, and that function's result is returned to the
 * caller. Requests for help go to standard output and succeed, while errors go to standard error
 * with a nonzero-by-name code from CommandLine. The messages start with the application name, so
 * RunCliTool has to set it before a command reports through UsageError or Failure.
 */
#include "CliTool.h"

#include "CommandLine.h"

#include <QCoreApplication>

#include <cstdlib>
#include <cstring>

namespace {

// The tool's name as its messages start, set by RunCliTool.
QString ToolName()
{
    return QCoreApplication::applicationName();
}

void PrintHelp(const CliTool& tool)
{
    QString text = QStringLiteral("Usage: %1 COMMAND [OPTIONS]\n\nCommands:\n").arg(ToolName());
    for (const CliCommand& c : tool.commands)
        text += QStringLiteral("  %1\n      %2\n")
                    .arg(QString::fromLatin1(c.usage), QString::fromLatin1(c.summary));
    text += u'\n' + QString::fromLatin1(tool.helpNotes);
    WriteStdout(text);
}

} // namespace

int RunCliTool(const CliTool& tool, int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Must precede the first ToolName call: until a name is set, Qt answers with the executable's
    // name.
    QCoreApplication::setApplicationName(QString::fromLatin1(tool.program));
    const QString program = ToolName();
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        WriteStderr(QStringLiteral("%1: no command given; try %1 --help").arg(program));
        return CommandLine::kUsageError;
    }
    const QString name = args.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
        PrintHelp(tool);
        return CommandLine::kSuccess;
    }
    for (const CliCommand& c : tool.commands) {
        if (name == QLatin1String(c.name)) {
            // Found anywhere among the arguments, --help wins and the command does not run, even
            // if other options are wrong.
            if (args.contains(QLatin1String("--help"))) {
                WriteStdout(QStringLiteral("Usage: %1 %2\n%3\n")
                                .arg(program, QString::fromLatin1(c.usage), QString::fromLatin1(c.summary)));
                return CommandLine::kSuccess;
            }
            return c.run(args);
        }
    }
    // Passing both values to one arg call fills the places in a single pass, so a "%1" inside the
    // typed name stays as typed.
    WriteStderr(QStringLiteral("%1: unknown command \"%2\"; try %1 --help").arg(program, name));
    return CommandLine::kUsageError;
}

const CliCommand& CommandNamed(const CliTool& tool, const char* name)
{
    for (const CliCommand& c : tool.commands)
        if (std::strcmp(c.name, name) == 0)
            return c;
    // There is no command to refer to, so an unlisted name ends the process; pass only names known
    // to be in the table.
    std::abort();
}

int UsageError(const CliCommand& command, const QString& reason)
{
    WriteStderr(QStringLiteral("%1 %2: %3 (usage: %1 %4)")
                    .arg(ToolName(), QString::fromLatin1(command.name), reason,
                         QString::fromLatin1(command.usage)));
    return CommandLine::kUsageError;
}

int Failure(const QString& message)
{
    WriteStderr(ToolName() + QStringLiteral(": ") + message);
    return CommandLine::kFileError;
}
