#include "ApplicationKeyHook.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

ApplicationKeyHook::ApplicationKeyHook(Handler handler) : m_handler(std::move(handler))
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
    if (event->type() != QEvent::KeyPress)
        return false;
    // A key press reaches its window first, then the window's focus widget, then, when
    // ignored, each parent in turn: it counts once, where the focus widget (or a window
    // without one) receives it.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    QWidget* focus = widget->window()->focusWidget();
    if (focus ? widget != focus : !widget->isWindow())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    m_handler(key->key(), key->modifiers());
    return false;
}
