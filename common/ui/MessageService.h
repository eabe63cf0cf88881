#pragma once

#include <QString>

class QWidget;

// Message boxes as the windows see them; tests put a recording double in its place.
class MessageService {
public:
    virtual ~MessageService() = default;
    // An information box with one text and an OK button.
    virtual void information(QWidget* parent, const QString& text) = 0;
    // A question with OK and Cancel; true for OK.
    virtual bool confirm(QWidget* parent, const QString& question) = 0;
    // The general error report: an error that ended the user's action.
    virtual void error(QWidget* parent, const QString& message) = 0;
};

class QtMessageService final : public MessageService {
public:
    void information(QWidget* parent, const QString& text) override;
    bool confirm(QWidget* parent, const QString& question) override;
    void error(QWidget* parent, const QString& message) override;
};
