#pragma once

#include <QMainWindow>

// The main window of Loomcraft.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);

    // The creation handler; a failure in it is reported and start-up goes on.
    void FormCreate();
};
