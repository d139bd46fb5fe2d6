// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class QThread;

namespace orvik {

// Keeps a window's view of the knowledge base up to date as it changes. Each run has three
// steps: prepare, on this thread, takes what the work needs (a copy of the knowledge base, since
// the editor changes it under the window); the work computes; its result, applied on this
// thread, shows it. Requests that come in a quick burst make one run. A run whose work took
// longer than a blink the last time (or that prepare says will) does its work on a thread of its
// own, so the window stays responsive; requests that come meanwhile make one more run after it.
class LiveRun : public QObject
{
    Q_OBJECT
public:
    using Apply = std::function<void()>;
    using Work = std::function<Apply()>;
    struct Job
    {
        Work work;
        bool slow = false; // the work is known to take long: run it on a thread
    };
    using Prepare = std::function<Job()>;

    // Work that took longer than this on the user-interface thread would be felt.
    static constexpr int BlinkMs = 40;
    // Changes closer together than this make one run.
    static constexpr int DebounceMs = 30;

    LiveRun(QObject *parent, Prepare prepare);
    // Waits for a work still running; its result is dropped.
    ~LiveRun() override;

    // Drops what is waiting and waits for a work still running, whose result is dropped too:
    // for a window that closes, so that no work outlives it.
    void stop();

    // A change: runs after a short quiet time.
    void request();
    // Runs now (its work maybe on a thread), or as soon as the work running ends.
    void runNow();

    // A run is waiting or working.
    bool busy() const;
    // How long the last work took, in milliseconds; -1 before the first.
    qint64 lastWorkMs() const { return m_lastMs; }
    // The last work ran on a thread of its own.
    bool lastOnThread() const { return m_lastOnThread; }

signals:
    // After each result was applied.
    void updated();

private:
    void start();
    void threadDone();

    Prepare m_prepare;
    QTimer m_quiet;
    QThread *m_thread = nullptr;
    struct Outcome;
    std::shared_ptr<Outcome> m_outcome;
    bool m_again = false; // a request came while the work ran
    qint64 m_lastMs = -1;
    bool m_lastOnThread = false;
};

} // namespace orvik
