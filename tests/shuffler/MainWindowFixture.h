#pragma once

#include "FMain.h"
#include "ScriptedServices.h"
#include "SeededRandom.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A main window with scripted services and its settings file in a temporary folder.
struct MainWindowFixture {
    QTemporaryDir dir;
    ScriptedMessages messages;
    ScriptedDialogs dialogs;
    RecordingClipboard clipboard;
    RecordingShell shell;
    SeededRandom seeded{42};
    std::unique_ptr<TfrmMain> window;

    QString settingsPath() const { return dir.filePath(QStringLiteral("sufflesett.dat")); }
    QString path(const QString& name) const { return dir.filePath(name); }

    TfrmMain& create()
    {
        window = std::make_unique<TfrmMain>(
            *seeded.random, TfrmMain::Services{messages, dialogs, clipboard, shell}, settingsPath());
        window->FormCreate();
        window->show();
        return *window;
    }

    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readFile(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Types into a control as the user would, so that key releases reach the window;
    // "\n" presses Return.
    static void type(QWidget* control, const QString& text)
    {
        control->setFocus();
        const QStringList lines = text.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(control, Qt::Key_Return);
            QTest::keyClicks(control, lines.at(i));
        }
    }
};
