#pragma once

#include <QGuiApplication>

// Shows the busy cursor while alive, for work that can take seconds on a large file. Ends
// with the scope, also when the work fails.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
