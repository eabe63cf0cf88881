#pragma once

#include <QString>

#include <stdexcept>

// An error that ends the current user action; the application's error report shows its
// message. Windows throw it with the reason a logic call returned.
class ActionError : public std::runtime_error {
public:
    explicit ActionError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};
