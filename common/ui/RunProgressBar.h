#pragma once

#include <QWidget>

class QProgressBar;
class QPushButton;
class QTimer;
class RunProgress;

// A long run as the window shows it: a bar with the count ("3,412 of 99,999") and a button
// that asks the run to stop. Hidden between runs. It reads the run's progress a few times a
// second, so a run writing thousands of files does not flood the window with updates;
// statusChanged passes on the run's latest status text.
class RunProgressBar : public QWidget {
    Q_OBJECT
public:
    // An empty stopCaption shows no button: the window stops runs in its own way.
    explicit RunProgressBar(const QString& stopCaption, QWidget* parent = nullptr);
    ~RunProgressBar() override;

    // Shows progress until finish(); progress outlives the run.
    void follow(RunProgress& progress);
    // One last reading, then hidden.
    void finish();
    bool isFollowing() const { return m_progress != nullptr; }

    QProgressBar* bar = nullptr;
    QPushButton* btnStop = nullptr;

signals:
    void statusChanged(const QString& text);

private:
    void refresh();

    RunProgress* m_progress = nullptr;
    QTimer* m_timer = nullptr;
    QString m_lastStatus;
};
