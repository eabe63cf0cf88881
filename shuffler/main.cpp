#include "ActionError.h"
#include "FMain.h"
#include "GuardedApplication.h"

int main(int argc, char** argv)
{
    GuardedApplication app(argc, argv);
    GuardedApplication::setApplicationName(QStringLiteral("Weavecraft"));
    InstallCrashLog(QStringLiteral("Weavecraft"));

    TfrmMain window;
    try {
        window.FormCreate();
    } catch (const ActionError& e) {
        app.reportError(e.message());
    }
    window.show();
    return app.exec();
}
