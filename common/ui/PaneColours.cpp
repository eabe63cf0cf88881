#include "PaneColours.h"

#include <QPalette>
#include <QWidget>

void SetPaneColours(QWidget& pane, const QColor& text)
{
    QPalette palette = pane.palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, Qt::white);
    pane.setPalette(palette);
}
