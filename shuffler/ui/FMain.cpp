#include "FMain.h"

#include "LoadBranding.h"

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Tipweaver"));
}

void TfrmMain::FormCreate()
{
    LoadBranding(*this);
}
