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

    // What to do with unsaved work before it would be replaced or lost.
    enum class SaveChoice { Save, DontSave, Cancel };
    // A question with Save, Don't Save and Cancel: Save the default, Escape Cancel. A
    // service that knows only confirm() answers with it: OK drops the work, Cancel keeps it.
    virtual SaveChoice askToSave(QWidget* parent, const QString& question)
    {
        return confirm(parent, question) ? SaveChoice::DontSave : SaveChoice::Cancel;
    }
};

class QtMessageService final : public MessageService {
public:
    void information(QWidget* parent, const QString& text) override;
    bool confirm(QWidget* parent, const QString& question) override;
    void error(QWidget* parent, const QString& message) override;
    SaveChoice askToSave(QWidget* parent, const QString& question) override;
};
