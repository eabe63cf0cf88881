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

// outputFile and inputFile, when given, stand in for the pipes.
inline CliRun RunTool(const QString& tool, const QStringList& args, const QByteArray& input = {},
                      const QString& outputFile = {}, const QString& inputFile = {})
{
    QProcess process;
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    if (!inputFile.isEmpty())
        process.setStandardInputFile(inputFile);
    process.start(QCoreApplication::applicationDirPath() + "/../" + tool, args);
    if (inputFile.isEmpty()) {
        process.write(input);
        process.closeWriteChannel();
    }
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}
