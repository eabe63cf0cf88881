#pragma once

#include "ClipboardService.h"
#include "FileDialogService.h"
#include "MessageService.h"
#include "ShellService.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Doubles of the window services: answers are scripted in advance, calls recorded.

class ScriptedMessages final : public MessageService {
public:
    void information(QWidget*, const QString& text) override
    {
        informations.append(text);
        if (onInformation)
            onInformation(text);
    }
    bool confirm(QWidget*, const QString& question) override
    {
        questions.append(question);
        return answers.isEmpty() ? true : answers.takeFirst();
    }
    void error(QWidget*, const QString& message) override { errors.append(message); }
    // Scripted in saveChoices; without one, answered through confirm() as any service does.
    SaveChoice askToSave(QWidget* parent, const QString& question) override
    {
        if (saveChoices.isEmpty())
            return MessageService::askToSave(parent, question);
        questions.append(question);
        return saveChoices.takeFirst();
    }

    QList<SaveChoice> saveChoices;
    QStringList informations;
    QStringList questions;
    QStringList errors;
    QList<bool> answers; // for confirm(); OK when none is left
    std::function<void(const QString&)> onInformation;
};

class ScriptedDialogs final : public FileDialogService {
public:
    struct Call {
        QString kind;
        QString title;
        QString folder;
        QString filter;
    };

    QString openFile(QWidget*, const QString& title, const QString& folder,
                     const QString& filter) override
    {
        calls.append({QStringLiteral("open"), title, folder, filter});
        return next();
    }
    QString saveFile(QWidget*, const QString& title, const QString& initialPath,
                     const QString& filter) override
    {
        calls.append({QStringLiteral("save"), title, initialPath, filter});
        return next();
    }
    QString chooseFolder(QWidget*, const QString& title, const QString& folder) override
    {
        calls.append({QStringLiteral("folder"), title, folder, QString()});
        return next();
    }

    QStringList answers; // one per dialog in order; an empty answer is Cancel
    QList<Call> calls;

private:
    QString next() { return answers.isEmpty() ? QString() : answers.takeFirst(); }
};

class RecordingClipboard final : public ClipboardService {
public:
    QString text() const override { return m_text; }
    void setText(const QString& text) override { m_text = text; }

private:
    QString m_text;
};

class RecordingShell final : public ShellService {
public:
    bool openFolder(const QString& folder) override
    {
        opened.append(folder);
        return starts;
    }
    QStringList opened;
    bool starts = true; // false: no file manager can be started
};
