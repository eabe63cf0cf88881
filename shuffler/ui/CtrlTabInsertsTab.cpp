#include "CtrlTabInsertsTab.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

CtrlTabInsertsTab::CtrlTabInsertsTab(QPlainTextEdit& pane) : QObject(&pane) {}

void CtrlTabInsertsTab::installOn(QPlainTextEdit& pane)
{
    pane.setTabChangesFocus(true);
    pane.installEventFilter(new CtrlTabInsertsTab(pane));
}

bool CtrlTabInsertsTab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Tab || key->modifiers() != Qt::ControlModifier)
        return false;
    auto* pane = static_cast<QPlainTextEdit*>(watched);
    if (event->type() == QEvent::ShortcutOverride) {
        // Ctrl+Tab is the pane's own key, whatever shortcut a window around it has.
        event->accept();
        return true;
    }
    if (!pane->isReadOnly())
        pane->insertPlainText(QStringLiteral("\t"));
    return true;
}
