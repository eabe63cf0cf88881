#pragma once

#include "../common/CountingSeedSource.h"
#include "../shuffler/ScriptedServices.h"

#include "ActionError.h"
#include "ArticleSurface.h"
#include "FMain.h"

#include <QApplication>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

// The spinner's main window with scripted services, for the spin output flows.
struct SpinMainFixture {
    explicit SpinMainFixture(bool zeroSeeds = false) : seeded(31, zeroSeeds)
    {
        window = std::make_unique<TfrmMain>(*seeded.random, messages, dialogs, clipboard);
        try {
            window->FormCreate();
        } catch (const ActionError&) {
            // Start-up goes on after a failure, as in the program.
        }
        window->show();
    }

    void setArticle(const QString& text, qsizetype selStart = 0, qsizetype selLength = 0)
    {
        window->editor().setText(text);
        window->editor().setSelStart(selStart);
        window->editor().setSelLength(selLength);
    }

    // Runs handle on the modal window of type T from inside its event loop, once it shows.
    // Timers die with the fixture, so a window that never opens touches no later test.
    template <typename T>
    void whenModal(std::function<void(T&)> handle, int triesLeft = 500)
    {
        QTimer::singleShot(0, &timers, [this, handle, triesLeft] {
            if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget()))
                handle(*modal);
            else if (triesLeft > 0)
                whenModal<T>(handle, triesLeft - 1);
        });
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    QByteArray readFile(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    QTemporaryDir dir;
    ScriptedMessages messages;
    ScriptedDialogs dialogs;
    RecordingClipboard clipboard;
    CountingRandom seeded;
    QObject timers;
    std::unique_ptr<TfrmMain> window;
};
