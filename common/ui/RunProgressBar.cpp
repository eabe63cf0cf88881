#include "RunProgressBar.h"

#include "RunProgress.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {
// Often enough to look live, seldom enough to cost the run nothing.
constexpr int kRefreshMilliseconds = 100;
} // namespace

RunProgressBar::RunProgressBar(const QString& stopCaption, QWidget* parent) : QWidget(parent)
{
    bar = new QProgressBar(this);
    bar->setTextVisible(true);
    bar->setMinimumWidth(220);
    btnStop = new QPushButton(stopCaption, this);
    connect(btnStop, &QPushButton::clicked, this, [this] {
        if (m_progress)
            m_progress->requestStop();
        btnStop->setEnabled(false);
    });
    // Without a caption the window has a stop button of its own.
    btnStop->setVisible(!stopCaption.isEmpty());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar, 1);
    layout->addWidget(btnStop);
    m_timer = new QTimer(this);
    m_timer->setInterval(kRefreshMilliseconds);
    connect(m_timer, &QTimer::timeout, this, &RunProgressBar::refresh);
    hide();
}

RunProgressBar::~RunProgressBar() = default;

void RunProgressBar::follow(RunProgress& progress)
{
    m_progress = &progress;
    m_lastStatus.clear();
    btnStop->setEnabled(true);
    bar->setRange(0, 0);
    refresh();
    show();
    m_timer->start();
}

void RunProgressBar::finish()
{
    m_timer->stop();
    if (m_progress)
        refresh();
    m_progress = nullptr;
    hide();
}

void RunProgressBar::refresh()
{
    if (!m_progress)
        return;
    const qint64 total = m_progress->total();
    const qint64 done = qMin(m_progress->done(), total);
    // A bar takes ints; the counts of a run fit, the text carries them exactly anyway.
    if (total > 0) {
        bar->setRange(0, int(qMin<qint64>(total, INT_MAX)));
        bar->setValue(int(qMin<qint64>(done, INT_MAX)));
        bar->setFormat(RunProgress::countText(done) + QStringLiteral(" of ")
                       + RunProgress::countText(total));
    } else {
        bar->setRange(0, 0);
    }
    const QString status = m_progress->status();
    if (status != m_lastStatus) {
        m_lastStatus = status;
        emit statusChanged(status);
    }
}
