#include "CliCommand.h"
#include "CommandLine.h"

#include <QCoreApplication>

#include <cstring>

namespace {

const CliCommand kCommands[] = {
    {"shuffle", "shuffle --tips FILE [--titles FILE] [--settings FILE] [--seed N] [--out DIR]",
     "write the Random Shuffler's articles into the output folder (DIR, else the settings')",
     RunShuffleCommand},
    {"super",
     "super --tips FILE [--titles FILE] [--settings FILE] [--seed N] --title-out FILE --content-out FILE",
     "build the Super Article and write its title and content", RunSuperCommand},
};

void printHelp()
{
    QString text = QStringLiteral("Usage: weavecraft-cli COMMAND [OPTIONS]\n\nCommands:\n");
    for (const CliCommand& c : kCommands)
        text += QStringLiteral("  %1\n      %2\n")
                    .arg(QString::fromLatin1(c.usage), QString::fromLatin1(c.summary));
    text += QStringLiteral(
        "\nTips and titles are text files, one entry per line (UTF-8, else Windows-1252).\n"
        "--settings reads a sufflesett.dat file; by default the one Weavecraft itself reads,\n"
        "else the built-in defaults. --seed N (0 to 18446744073709551615) makes the draws\n"
        "repeatable. Output files are UTF-8.\n"
        "Exit codes: 0 success, 1 a failed check or a file that could not be read or written,\n"
        "2 a usage error.\n");
    WriteStdout(text);
}

} // namespace

const CliCommand& CommandNamed(const char* name)
{
    for (const CliCommand& c : kCommands)
        if (std::strcmp(c.name, name) == 0)
            return c;
    std::abort();
}

int UsageError(const CliCommand& command, const QString& reason)
{
    WriteStderr(QStringLiteral("weavecraft-cli %1: %2 (usage: weavecraft-cli %3)")
                    .arg(QString::fromLatin1(command.name), reason, QString::fromLatin1(command.usage)));
    return CommandLine::kUsageError;
}

int Failure(const QString& message)
{
    WriteStderr(QStringLiteral("weavecraft-cli: ") + message);
    return CommandLine::kFileError;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        WriteStderr(QStringLiteral("weavecraft-cli: no command given; try weavecraft-cli --help"));
        return CommandLine::kUsageError;
    }
    const QString name = args.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
        printHelp();
        return CommandLine::kSuccess;
    }
    for (const CliCommand& c : kCommands) {
        if (name == QLatin1String(c.name)) {
            if (args.contains(QLatin1String("--help"))) {
                WriteStdout(QStringLiteral("Usage: weavecraft-cli %1\n%2\n")
                                .arg(QString::fromLatin1(c.usage), QString::fromLatin1(c.summary)));
                return CommandLine::kSuccess;
            }
            return c.run(args);
        }
    }
    WriteStderr(QStringLiteral("weavecraft-cli: unknown command \"%1\"; try weavecraft-cli --help").arg(name));
    return CommandLine::kUsageError;
}
