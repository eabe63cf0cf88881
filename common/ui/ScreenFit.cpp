#include "ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QSize FittedClientSize(QSize designed, QSize minimum, QRect available)
{
    const QSize room = (available.size() - kWindowFrameAllowance).expandedTo(QSize(1, 1));
    return designed.boundedTo(room).expandedTo(minimum);
}

QPoint CentredFramePosition(QSize client, QRect available)
{
    QRect frame(QPoint(), client + kWindowFrameAllowance);
    frame.moveCenter(available.center());
    return QPoint(std::max(frame.left(), available.left()), std::max(frame.top(), available.top()));
}

void FitToScreen(QWidget& window, QSize designed)
{
    const QScreen* screen = window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen) {
        window.resize(designed);
        return;
    }
    const QRect available = screen->availableGeometry();
    const QSize minimum = window.minimumSizeHint().expandedTo(window.minimumSize());
    const QSize client = FittedClientSize(designed, minimum, available);
    window.resize(client);
    window.move(CentredFramePosition(client, available));
}
