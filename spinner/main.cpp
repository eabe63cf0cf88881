#include "ActionError.h"
#include "ClipboardService.h"
#include "FMain.h"
#include "FileDialogService.h"
#include "GuardedApplication.h"
#include "MessageService.h"
#include "RandomSource.h"

int main(int argc, char** argv)
{
    GuardedApplication app(argc, argv);
    GuardedApplication::setApplicationName(QStringLiteral("Loomcraft"));
    InstallCrashLog(QStringLiteral("Loomcraft"));

    RandomSource random;
    QtMessageService messages;
    QtFileDialogService fileDialogs;
    QtClipboardService clipboard;
    app.setMessageService(&messages);

    TfrmMain window(random, messages, fileDialogs, clipboard);
    try {
        window.FormCreate();
    } catch (const ActionError& e) {
        app.reportError(e.message());
    }
    window.show();
    window.OpenStartArguments(GuardedApplication::arguments());
    return app.exec();
}
