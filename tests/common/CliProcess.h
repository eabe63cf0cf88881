#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

// One run of a command-line tool built beside the tests: its exit code (-1 when it
// crashed) and what it wrote.
struct CliRun {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

inline QString ToolPath(const QString& tool)
{
    return QCoreApplication::applicationDirPath() + "/../" + tool;
}

// outputFile and inputFile, when given, stand in for the pipes.
inline CliRun RunProgram(const QString& program, const QStringList& args, const QByteArray& input = {},
                         const QString& outputFile = {}, const QString& inputFile = {})
{
    QProcess process;
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    if (!inputFile.isEmpty())
        process.setStandardInputFile(inputFile);
    process.start(program, args);
    if (inputFile.isEmpty()) {
        process.write(input);
        process.closeWriteChannel();
    }
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

inline CliRun RunTool(const QString& tool, const QStringList& args, const QByteArray& input = {},
                      const QString& outputFile = {}, const QString& inputFile = {})
{
    return RunProgram(ToolPath(tool), args, input, outputFile, inputFile);
}

// RunTool under a limit of the shell's ulimit: "-v 409600" (address space in KiB) or
// "-f 4" (file size in blocks).
inline CliRun RunToolLimited(const QString& limit, const QString& tool, const QStringList& args,
                             const QByteArray& input = {}, const QString& outputFile = {})
{
    return RunProgram(QStringLiteral("sh"),
                      QStringList{QStringLiteral("-c"), QStringLiteral("ulimit $0 && exec \"$@\""), limit, ToolPath(tool)}
                          + args,
                      input, outputFile);
}
