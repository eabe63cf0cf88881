#pragma once

// The main window's run flags. Busy keeps a second run of either generator from starting
// while one lets window events through; StopRequested is how an event stops a run.
struct RunFlags {
    bool Busy = false;
    bool StopRequested = false;
};
