#pragma once

#include <QMutex>
#include <QString>

#include <atomic>

// What a long run on a worker thread shares with the window that follows it: how far it
// is (files written of the total asked), its latest status text, and the request to stop.
// Every member may be used from either thread.
class RunProgress {
public:
    void setTotal(qint64 total) { m_total = total; }
    void setDone(qint64 done) { m_done = done; }
    qint64 total() const { return m_total; }
    qint64 done() const { return m_done; }

    void setStatus(const QString& text);
    QString status() const;

    // The user asked the run to end; it ends at its next check, keeping what it wrote.
    void requestStop() { m_stopRequested = true; }
    bool stopRequested() const { return m_stopRequested; }

    // "3,412 of 99,999": a count as the progress and the final status show it.
    static QString countText(qint64 count);

private:
    std::atomic<qint64> m_total{0};
    std::atomic<qint64> m_done{0};
    std::atomic<bool> m_stopRequested{false};
    mutable QMutex m_mutex;
    QString m_status;
};
