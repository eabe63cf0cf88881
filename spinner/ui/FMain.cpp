#include "FMain.h"

#include "LoadBranding.h"

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Wordloom"));
}

void TfrmMain::FormCreate()
{
    LoadBranding(*this);
}
