#pragma once

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStringList>
#include <QWidget>

// 1024 x 768 pixels at a scale factor of 2: the smallest screen the windows are made for.
inline constexpr QSize kSmallScreen{512, 384};

// Makes Qt's offscreen platform offer one screen of kSmallScreen; call before the
// application object exists.
inline void UseSmallOffscreenScreen()
{
    const QString config = QDir::temp().filePath(QStringLiteral("wordloom-small-screen.json"));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QStringLiteral(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": %1, )"
                                  R"("height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                       .arg(kSmallScreen.width())
                       .arg(kSmallScreen.height())
                       .toUtf8());
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
}

// The buttons of a shown window that lie partly outside it, where no scrolling reaches them.
inline QStringList ButtonsCutOff(const QWidget& window)
{
    QStringList cut;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&window))
            continue;
        bool scrolls = false;
        for (const QWidget* up = button->parentWidget(); up && up != &window; up = up->parentWidget())
            scrolls = scrolls || qobject_cast<const QScrollArea*>(up);
        const QRect inWindow(button->mapTo(&window, QPoint()), button->size());
        if (!scrolls && !window.rect().contains(inWindow))
            cut << (button->text().isEmpty() ? button->objectName() : button->text());
    }
    return cut;
}
