// SPDX-License-Identifier: MIT
#include "LiveRun.h"

#include <QElapsedTimer>
#include <QThread>

namespace orvik {

// Runs a prepared job either at once or on a QThread, and applies its result on the thread this
// object lives in. request and runNow both lead to start, which has the work leave its result and
// its time in a shared Outcome; after a threaded run, threadDone picks that up. A non-null
// m_thread means a work is in flight, and m_again then records that one more run is due.
struct LiveRun::Outcome
{
    Apply apply;
    qint64 ms = 0;
};

LiveRun::LiveRun(QObject *parent, Prepare prepare)
    : QObject(parent)
    , m_prepare(std::move(prepare))
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(DebounceMs);
    connect(&m_quiet, &QTimer::timeout, this, &LiveRun::start);
}

LiveRun::~LiveRun()
{
    stop();
}

void LiveRun::stop()
{
    m_quiet.stop();
    m_again = false;
    if (m_thread) {
        // The wait must come before the delete, since a QThread may not be destroyed while it
        // runs; it blocks the caller until the work returns.
        disconnect(m_thread, nullptr, this, nullptr);
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
        m_outcome.reset();
    }
}

void LiveRun::request()
{
    if (m_thread)
        m_again = true;
    else
        m_quiet.start();
}

void LiveRun::runNow()
{
    m_quiet.stop();
    if (m_thread)
        m_again = true;
    else
        start();
}

bool LiveRun::busy() const
{
    return m_thread || m_quiet.isActive();
}

void LiveRun::start()
{
    Job job = m_prepare();
    if (!job.work)
        return;
    // m_lastMs is -1 before the first run, so the first work goes to a thread. After a work of 39
    // ms the next one runs right here; after 40 ms it gets a thread.
    const bool onThread = job.slow || m_lastMs < 0 || m_lastMs >= BlinkMs;
    m_lastOnThread = onThread;
    auto outcome = std::make_shared<Outcome>();
    auto run = [work = std::move(job.work), outcome] {
        QElapsedTimer timer;
        timer.start();
        outcome->apply = work();
        outcome->ms = timer.elapsed();
    };
    if (!onThread) {
        run();
        m_lastMs = outcome->ms;
        if (outcome->apply)
            outcome->apply();
        emit updated();
        return;
    }
    m_outcome = outcome;
    m_thread = QThread::create(std::move(run));
    connect(m_thread, &QThread::finished, this, &LiveRun::threadDone);
    m_thread->start();
}

void LiveRun::threadDone()
{
    // A thread that stop() waited for may have posted its end before: nothing is left of it.
    if (!m_thread || !m_thread->isFinished())
        return;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    const std::shared_ptr<Outcome> outcome = std::move(m_outcome);
    m_lastMs = outcome->ms;
    if (outcome->apply)
        outcome->apply();
    emit updated();
    if (m_again) {
        m_again = false;
        start();
    }
}

} // namespace orvik
