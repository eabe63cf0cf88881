#pragma once

#include <QObject>

class QPlainTextEdit;

// Tab and Shift+Tab leave a text pane for the next control; Ctrl+Tab types the tab character
// that Tab would have typed, for the rare list that needs one.
class CtrlTabInsertsTab : public QObject {
    Q_OBJECT
public:
    // Makes Tab move the focus out of pane; the filter lives as long as the pane.
    static void installOn(QPlainTextEdit& pane);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CtrlTabInsertsTab(QPlainTextEdit& pane);
};
