#pragma once

#include "ArticleSurface.h"
#include "FMain.h"

#include <QAction>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>

// A long run (Multiple Spin, Smart Tokens on a large article) works on a thread of its own
// while the window stays live; meanwhile no command may start and the article may not
// change under the run. Every action of the
// window is switched off (toolbar buttons and shortcuts with them) and the editor takes no
// input until the run ends, however it ends.
class RunInputBlock {
public:
    explicit RunInputBlock(TfrmMain& window) : m_editor(window.editor().widget())
    {
        for (QAction* action : window.findChildren<QAction*>()) {
            // Quit stays: closing asks whether to stop the run.
            if (action->isEnabled() && action != window.actQuit) {
                action->setEnabled(false);
                m_actions.append(action);
            }
        }
        m_editorHadFocus = m_editor && m_editor->hasFocus();
        if (m_editor && m_editor->isEnabled())
            m_editor->setEnabled(false);
        else
            m_editor = nullptr;
    }
    ~RunInputBlock()
    {
        for (const QPointer<QAction>& action : m_actions)
            if (action)
                action->setEnabled(true);
        if (m_editor) {
            m_editor->setEnabled(true);
            if (m_editorHadFocus)
                m_editor->setFocus();
        }
    }
    RunInputBlock(const RunInputBlock&) = delete;
    RunInputBlock& operator=(const RunInputBlock&) = delete;

private:
    QList<QPointer<QAction>> m_actions;
    QPointer<QPlainTextEdit> m_editor;
    bool m_editorHadFocus = false;
};

