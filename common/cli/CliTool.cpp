#include "CliTool.h"

#include "CommandLine.h"
#include "FileSystemName.h"
#include "StandardOutput.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdlib>
#include <new>
#include <cstring>
#include <functional>

namespace {

// The tool's name as its messages start, set by RunCliTool.
QString ToolName()
{
    return QCoreApplication::applicationName();
}

void PrintHelp(const CliTool& tool)
{
    QString text = QStringLiteral("Usage: %1 COMMAND [OPTIONS]\n       %1 --help | --version\n\nCommands:\n")
                       .arg(ToolName());
    for (const CliCommand& c : tool.commands)
        text += QStringLiteral("  %1\n      %2\n")
                    .arg(QString::fromLatin1(c.usage), QString::fromLatin1(c.summary));
    text += u'\n' + QString::fromLatin1(tool.helpNotes);
    WriteStdout(text);
}

// Runs a command and holds it to what it printed: output that did not reach standard
// output is a failure even when the command itself succeeded, and running out of memory
// ends the command with a message rather than an abort.
int RunChecked(const QString& what, const std::function<int()>& run)
{
    int exitCode;
    try {
        exitCode = run();
    } catch (const std::bad_alloc&) {
        exitCode = Failure(QStringLiteral("Out of memory while %1").arg(what));
    }
    if (const std::optional<QString> reason = StandardOutput::finish()) {
        Failure(QStringLiteral("Cannot write to standard output: %1").arg(*reason));
        return exitCode == CommandLine::kSuccess ? CommandLine::kFileError : exitCode;
    }
    return exitCode;
}

} // namespace

int RunCliTool(const CliTool& tool, int argc, char** argv)
{
    // A file-size limit then fails the write that meets it with its reason, as a full disk
    // does, instead of killing the tool half-way with its output cut.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(tool.program));
    const QString program = ToolName();
    // Arguments are file names as often as not: bytes that are not UTF-8 are kept as they
    // are, so that a file so named can be read and written.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(DecodeFileName(QByteArray(argv[i])));
    if (args.isEmpty()) {
        WriteStderr(QStringLiteral("%1: no command given; try %1 --help").arg(program));
        return CommandLine::kUsageError;
    }
    const QString name = args.takeFirst();
    if (name == QLatin1String("--version"))
        return RunChecked(QStringLiteral("printing the version"), [&] {
            WriteStdout(QStringLiteral("%1 %2\n").arg(program, QStringLiteral(WORDLOOM_VERSION)));
            return CommandLine::kSuccess;
        });
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help"))
        return RunChecked(QStringLiteral("printing the help"), [&] {
            PrintHelp(tool);
            return CommandLine::kSuccess;
        });
    for (const CliCommand& c : tool.commands) {
        if (name == QLatin1String(c.name)) {
            if (args.contains(QLatin1String("--help")))
                return RunChecked(QStringLiteral("printing the help"), [&] {
                    WriteStdout(QStringLiteral("Usage: %1 %2\n%3\n")
                                    .arg(program, QString::fromLatin1(c.usage), QString::fromLatin1(c.summary)));
                    return CommandLine::kSuccess;
                });
            return RunChecked(QStringLiteral("running \"%1\"").arg(name), [&] { return c.run(args); });
        }
    }
    WriteStderr(QStringLiteral("%1: unknown command \"%2\"; try %1 --help").arg(program, name));
    return CommandLine::kUsageError;
}

const CliCommand& CommandNamed(const CliTool& tool, const char* name)
{
    for (const CliCommand& c : tool.commands)
        if (std::strcmp(c.name, name) == 0)
            return c;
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
