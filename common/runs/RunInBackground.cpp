#include "RunInBackground.h"

#include <QEventLoop>
#include <QThread>

#include <memory>

void RunInBackground(const std::function<void()>& job)
{
    const std::unique_ptr<QThread> worker(QThread::create(job));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    worker->start();
    // The loop may also end early, when the application quits: the job still ends first.
    if (!worker->isFinished())
        loop.exec();
    worker->wait();
}
