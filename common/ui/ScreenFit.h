#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Room a window manager's frame (title bar and borders) takes around a window's client area.
inline constexpr QSize kWindowFrameAllowance{16, 40};

// The client size a window opens with: the size it was designed for, shrunk to the area a
// screen offers (less the frame around it) but never below what its contents need.
QSize FittedClientSize(QSize designed, QSize minimum, QRect available);

// Where the frame around a client of that size goes to sit centred in available: the
// position move() takes. A frame larger than the area keeps its title bar on screen.
QPoint CentredFramePosition(QSize client, QRect available);

// Sizes a top-level window to its designed client size, as far as the screen it opens on
// allows, and centres it there. On a small screen or at a large scale factor the window
// opens smaller, with its title bar on screen.
void FitToScreen(QWidget& window, QSize designed);
