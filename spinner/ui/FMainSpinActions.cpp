// Spin Article and Multiple Spin.
#include "FMain.h"

void TfrmMain::actSpinExecute() {}

void TfrmMain::actMultipleSpinExecute() {}
