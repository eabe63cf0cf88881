#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

// Sees every key press of the program once, in whichever window it happens, before the
// widget with the keyboard focus does, and never consumes one. Releases (not those of a
// held key's repeats) go to a second handler with the widget that receives them.
class ApplicationKeyHook final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(int key, Qt::KeyboardModifiers modifiers)>;
    using ReleaseHandler =
        std::function<void(QWidget* receiver, int key, Qt::KeyboardModifiers modifiers)>;

    // Installs itself on the running application.
    explicit ApplicationKeyHook(Handler handler, ReleaseHandler releaseHandler = {});
    ~ApplicationKeyHook() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler m_handler;
    ReleaseHandler m_releaseHandler;
};
