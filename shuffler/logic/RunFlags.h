#pragma once

#include <atomic>

// The main window's run flags. Busy keeps a second run of either generator from starting
// while one lasts; StopRequested is how the window stops a run. A Random Shuffler run works
// on a thread of its own while the window sets Stop, so both are atomic.
struct RunFlags {
    std::atomic<bool> Busy{false};
    std::atomic<bool> StopRequested{false};

    RunFlags() = default;
    RunFlags(const RunFlags& other) : Busy(other.Busy.load()), StopRequested(other.StopRequested.load()) {}
    RunFlags& operator=(const RunFlags& other)
    {
        Busy = other.Busy.load();
        StopRequested = other.StopRequested.load();
        return *this;
    }
};
