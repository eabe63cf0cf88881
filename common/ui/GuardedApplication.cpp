#include "GuardedApplication.h"

#include "ActionError.h"
#include "MessageService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv),
      m_ownMessages(std::make_unique<QtMessageService>()),
      m_messages(m_ownMessages.get())
{
}

GuardedApplication::~GuardedApplication() = default;

void GuardedApplication::reportError(const QString& message)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(applicationName()), qPrintable(message));
    std::fflush(stderr);
    m_messages->error(activeWindow(), message);
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const ActionError& e) {
        reportError(e.message());
    } catch (const std::exception& e) {
        reportError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        reportError(QStringLiteral("An unknown error ended the action."));
    }
    return false;
}

namespace {

char g_crashLogPath[4096];

void writeAll(int fd, const char* text)
{
    ssize_t ignored = ::write(fd, text, std::strlen(text));
    (void)ignored;
}

extern "C" void onFatalSignal(int signal)
{
    // Only async-signal-safe calls from here on.
    int fd = ::open(g_crashLogPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const char* name = strsignal(signal);
    for (int out : {fd, 2}) {
        if (out < 0)
            continue;
        writeAll(out, "Fatal signal: ");
        writeAll(out, name ? name : "?");
        writeAll(out, "\nBacktrace:\n");
        void* frames[128];
        const int count = backtrace(frames, 128);
        backtrace_symbols_fd(frames, count, out);
    }
    if (fd >= 0) {
        writeAll(2, "Crash log written to ");
        writeAll(2, g_crashLogPath);
        writeAll(2, "\n");
        ::close(fd);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

QString CrashLogPath(const QString& programName)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(programName + QStringLiteral("-crash.log"));
}

void InstallCrashLog(const QString& programName)
{
    const QString path = CrashLogPath(programName);
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray bytes = QFile::encodeName(path);
    std::strncpy(g_crashLogPath, bytes.constData(), sizeof g_crashLogPath - 1);
    void* warmUp[1];
    backtrace(warmUp, 1); // loads the unwinder now, not inside the handler
    for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS})
        std::signal(signal, onFatalSignal);
}
