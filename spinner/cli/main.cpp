#include "CliCommand.h"
#include "CommandLine.h"

#include <QCoreApplication>

#include <cstring>
#include <iterator>

namespace {

const CliCommand kCommands[] = {
    {"spin", "spin [--seed N] [FILE]",
     "write one spun version of the article (FILE or standard input)", RunSpinCommand},
    {"count", "count [FILE]", "print how many versions the article can produce", RunCountCommand},
    {"multi", "multi --name NAME --out DIR [--count N] [--seed S] [FILE]",
     "write up to N (1 to 100000, default 10) distinct versions as DIR/NAME1.txt, NAME2.txt, ...",
     RunMultiCommand},
    {"unique", "unique [FILE]",
     "print the share of the article inside spin tokens, e.g. \"Unique Content: 66.67%\"",
     RunUniqueCommand},
    {"smart-tokens", "smart-tokens [--phrases FILE] [--passphrase P] [--phrase-list FILE] [ARTICLE]",
     "turn every known phrase of the article into a spin token (phrases from the encrypted\n"
     "      database, default the program's, or a plain phrase-list file)",
     RunSmartTokensCommand},
    {"decrypt", "decrypt [--passphrase P] IN OUT",
     "decrypt a phrase database into a plain phrase-list file (exit 1 when it does not check out)",
     RunDecryptCommand},
};

void printHelp()
{
    QString text = QStringLiteral("Usage: loomcraft-cli COMMAND [OPTIONS]\n\nCommands:\n");
    for (const CliCommand& c : kCommands)
        text += QStringLiteral("  %1\n      %2\n")
                    .arg(QString::fromLatin1(c.usage), QString::fromLatin1(c.summary));
    text += QStringLiteral(
        "\nArticles are read as text files (UTF-8, else Windows-1252); output is UTF-8.\n"
        "--seed N (0 to 18446744073709551615) makes the draws repeatable on every machine.\n"
        "Exit codes: 0 success, 1 a file could not be read or written, 2 a usage error.\n");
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
    WriteStderr(QStringLiteral("loomcraft-cli %1: %2 (usage: loomcraft-cli %3)")
                    .arg(QString::fromLatin1(command.name), reason, QString::fromLatin1(command.usage)));
    return CommandLine::kUsageError;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        WriteStderr(QStringLiteral("loomcraft-cli: no command given; try loomcraft-cli --help"));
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
                WriteStdout(QStringLiteral("Usage: loomcraft-cli %1\n%2\n")
                                .arg(QString::fromLatin1(c.usage), QString::fromLatin1(c.summary)));
                return CommandLine::kSuccess;
            }
            return c.run(args);
        }
    }
    WriteStderr(QStringLiteral("loomcraft-cli: unknown command \"%1\"; try loomcraft-cli --help").arg(name));
    return CommandLine::kUsageError;
}
