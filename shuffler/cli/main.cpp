#include "CommandLine.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("--help")) {
        WriteStdout(QStringLiteral("Usage: weavecraft-cli COMMAND [OPTIONS]\n"));
        return CommandLine::kSuccess;
    }
    WriteStderr(QStringLiteral("weavecraft-cli: no command given; try weavecraft-cli --help"));
    return CommandLine::kUsageError;
}
