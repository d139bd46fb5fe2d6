// SPDX-License-Identifier: MIT
#pragma once

// A report made on a thread of its own, so that the window that asked for it goes on painting
// and answering while the pages of a large knowledge base are laid out, for a minute at the
// limits.

#include "model/ES.h"
#include "session/FileWrite.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

QT_BEGIN_NAMESPACE
class QPrinter;
class QThread;
QT_END_NAMESPACE

namespace orvik {

class ReportJob : public QObject
{
    Q_OBJECT
public:
    // The report of es (a copy the job owns) into the file at path, a .pdf or .html: written
    // through the safe write path only when it is complete and the job was not cancelled.
    ReportJob(std::unique_ptr<ES> es, QString path, WriteDeviceWrap wrap = {},
              QObject *parent = nullptr);
#ifdef ORVIK_HAVE_PRINT
    // The report printed on a printer set up as printer is (the print dialog's choice).
    ReportJob(std::unique_ptr<ES> es, const QPrinter &printer, QObject *parent = nullptr);
#endif
    // Cancels the job and waits for its thread.
    ~ReportJob() override;
    ReportJob(const ReportJob &) = delete;
    ReportJob &operator=(const ReportJob &) = delete;

    void start();
    // Nothing is written from now on, unless the file was already being put in place (then the
    // report is whole); finished follows when the thread has stopped.
    void cancel();
    bool isCancelled() const
    {
        return m_state.load() == State::Cancelled;
    }

signals:
    // How far the report has come, 0 to 100.
    void progress(int percent);
    // The thread has stopped: error says why the report was not written or printed (empty when
    // it was, or when it was cancelled).
    void finished(const QString &error, bool cancelled);

private:
    enum class State { Running, Cancelled, Committing };
    struct PrinterSetup;

    void run();
    QString writeFile();
    QString print();
    // Told by the work how far it has come; false once cancelled.
    bool watch(double done);

    std::unique_ptr<ES> m_es;
    QString m_path;
    WriteDeviceWrap m_wrap;
    std::unique_ptr<PrinterSetup> m_printer;
    QThread *m_thread = nullptr;
    std::atomic<State> m_state { State::Running };
    std::atomic<int> m_percent { -1 };
    QString m_error;
};

} // namespace orvik
