#pragma once

#include <QApplication>
#include <QPalette>
#include <QPlainTextEdit>

// While alive, the application has the palette of a dark desktop theme: light text on a
// dark base. Widgets created meanwhile start from it.
class DarkTheme {
public:
    DarkTheme() : m_before(QApplication::palette())
    {
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
        QApplication::setPalette(dark);
    }
    ~DarkTheme() { QApplication::setPalette(m_before); }
    DarkTheme(const DarkTheme&) = delete;
    DarkTheme& operator=(const DarkTheme&) = delete;

    // The text panes of window whose text cannot be read on their background (enabled or
    // disabled), by object name or class.
    static QStringList unreadablePanes(const QWidget& window)
    {
        QStringList unreadable;
        for (const QPlainTextEdit* pane : window.findChildren<QPlainTextEdit*>()) {
            for (auto group : {QPalette::Active, QPalette::Disabled}) {
                const QPalette& palette = pane->palette();
                const int contrast = qAbs(palette.color(group, QPalette::Base).lightness()
                                          - palette.color(group, QPalette::Text).lightness());
                if (contrast < 90)
                    unreadable << (pane->objectName().isEmpty() ? QString::fromLatin1(pane->metaObject()->className())
                                                                : pane->objectName());
            }
        }
        return unreadable;
    }

private:
    QPalette m_before;
};
