#pragma once

#include <QApplication>

#include <memory>

class MessageService;

// The application object of both programs. An exception that escapes an event handler
// ends that user action: its message goes to standard error and into a modal error box,
// and the program goes on with the next event.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    ~GuardedApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;
    // nullptr returns to the standard message boxes.
    void setMessageService(MessageService* service) { m_messages = service ? service : m_ownMessages.get(); }

    // Shows an error that ended a user action, as the error report does.
    void reportError(const QString& message);

private:
    std::unique_ptr<MessageService> m_ownMessages;
    MessageService* m_messages;
};

// Installs handlers for fatal signals that write a crash log with a backtrace into the
// user's cache folder, then end the program.
void InstallCrashLog(const QString& programName);

// Where a crash of programName leaves its log.
QString CrashLogPath(const QString& programName);
