#pragma once

#include <functional>

// Runs job on a thread of its own and returns once it has ended. Meanwhile the calling
// thread goes on handling its events, so a window stays responsive (it repaints, moves and
// takes clicks such as Stop) while the job works. job must not touch widgets; it reports
// through thread-safe state such as RunProgress.
void RunInBackground(const std::function<void()>& job);
