#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;

// Sees every key press of the program once, in whichever window it happens, before the
// widget with the keyboard focus does, and never consumes one.
class ApplicationKeyHook final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(int key, Qt::KeyboardModifiers modifiers)>;

    // Installs itself on the running application.
    explicit ApplicationKeyHook(Handler handler);
    ~ApplicationKeyHook() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler m_handler;
};
