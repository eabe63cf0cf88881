#pragma once

#include <QColor>

class QWidget;

// Gives a text pane the text colour text on a white background in every state. A pane that
// forces its text colour must force its background too: black text on the base colour of a
// dark desktop theme could not be read.
void SetPaneColours(QWidget& pane, const QColor& text);
