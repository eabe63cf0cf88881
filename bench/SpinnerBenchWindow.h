#pragma once

#include "BenchServices.h"
#include "FMain.h"
#include "RandomSource.h"

#include <QTest>

#include <cstdio>

namespace bench {

// Loomcraft's main window with the benchmarks' services, created and shown on screen.
struct SpinnerBenchWindow {
    explicit SpinnerBenchWindow(FixedDialogs& dialogs) : window(random, messages, dialogs, clipboard)
    {
        window.FormCreate();
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            std::printf("window not exposed\n");
    }

    RandomSource random;
    SilentMessages messages;
    NoClipboard clipboard;
    TfrmMain window;
};

} // namespace bench
