#include "ActionError.h"
#include "ClipboardService.h"
#include "FMain.h"
#include "FileDialogService.h"
#include "GuardedApplication.h"
#include "MessageService.h"
#include "RandomSource.h"
#include "SettingsLocation.h"
#include "ShellService.h"

int main(int argc, char** argv)
{
    GuardedApplication app(argc, argv);
    GuardedApplication::setApplicationName(QStringLiteral("Weavecraft"));
    InstallCrashLog(QStringLiteral("Weavecraft"));

    QtMessageService messages;
    QtFileDialogService dialogs;
    QtClipboardService clipboard;
    DesktopShellService shell;
    app.setMessageService(&messages);
    RandomSource random;

    TfrmMain window(random, {messages, dialogs, clipboard, shell}, DefaultShufflerSettingsPath(),
                   DefaultShufflerSettingsToRead());
    try {
        window.FormCreate();
    } catch (const ActionError& e) {
        app.reportError(e.message());
    }
    window.show();
    return app.exec();
}
