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

inline CliRun RunTool(const QString& tool, const QStringList& args, const QByteArray& input = {})
{
    QProcess process;
    process.start(QCoreApplication::applicationDirPath() + "/../" + tool, args);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}
