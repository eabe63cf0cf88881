#include "ApplicationKeyHook.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

ApplicationKeyHook::ApplicationKeyHook(Handler handler, ReleaseHandler releaseHandler)
    : m_handler(std::move(handler)), m_releaseHandler(std::move(releaseHandler))
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

ApplicationKeyHook::~ApplicationKeyHook()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool ApplicationKeyHook::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->type() != QEvent::KeyRelease)
        return false;
    // A key event reaches its window first, then the window's focus widget, then, when
    // ignored, each parent in turn: it counts once, where the focus widget (or a window
    // without one) receives it.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    QWidget* focus = widget->window()->focusWidget();
    if (focus ? widget != focus : !widget->isWindow())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (press)
        m_handler(key->key(), key->modifiers());
    else if (m_releaseHandler && !key->isAutoRepeat())
        m_releaseHandler(widget, key->key(), key->modifiers());
    return false;
}
