// SPDX-License-Identifier: MIT
#include "ReportJob.h"
#include "ReportPdf.h"

#include "analysis/Report.h"

#include <QCoreApplication>
#include <QThread>
#ifdef ORVIK_HAVE_PRINT
#include <QPrinter>
#endif

#include <cmath>

namespace orvik {

// What the print dialog chose, taken over by a printer of the job's own thread: a paint device
// is used on the thread that made it.
struct ReportJob::PrinterSetup
{
#ifdef ORVIK_HAVE_PRINT
    // These fields are plain values read off the dialog's printer, so they can cross to the worker
    // thread, where print() applies them to a QPrinter it makes there.
    QString printerName;
    QString outputFileName;
    QPrinter::OutputFormat outputFormat = QPrinter::NativeFormat;
    QPageLayout pageLayout;
    QString docName;
    int copies = 1;
    bool collate = true;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    QPrinter::ColorMode colour = QPrinter::Color;
    // 0 means that no range was chosen. print() looks at this field alone to decide, and then
    // keeps the default PageRange, which paints every page.
    int fromPage = 0;
    int toPage = 0;
#endif
};

// m_printer stays null here, and that is how run() knows to write a file rather than print.
ReportJob::ReportJob(std::unique_ptr<ES> es, QString path, WriteDeviceWrap wrap, QObject *parent)
    : QObject(parent)
    , m_es(std::move(es))
    , m_path(std::move(path))
    , m_wrap(std::move(wrap))
{ }

#ifdef ORVIK_HAVE_PRINT
// The caller's printer is only read during construction, so the job keeps no reference to it and
// it need not outlive the call.
ReportJob::ReportJob(std::unique_ptr<ES> es, const QPrinter &printer, QObject *parent)
    : QObject(parent)
    , m_es(std::move(es))
    , m_printer(std::make_unique<PrinterSetup>())
{
    PrinterSetup &setup = *m_printer;
    setup.printerName = printer.printerName();
    setup.outputFileName = printer.outputFileName();
    setup.outputFormat = printer.outputFormat();
    setup.pageLayout = printer.pageLayout();
    setup.docName = printer.docName();
    setup.copies = printer.copyCount();
    setup.collate = printer.collateCopies();
    setup.duplex = printer.duplex();
    setup.colour = printer.colorMode();
    setup.fromPage = printer.fromPage();
    setup.toPage = printer.toPage();
}
#endif

// The worker uses this object's members through run(), so they must not go before it has stopped.
// Cancelling first keeps the wait short: the work stops at its next call of watch(). During a
// commit the cancel has no effect, and the wait lasts until the file is in place.
ReportJob::~ReportJob()
{
    if (m_thread) {
        cancel();
        m_thread->wait();
        delete m_thread;
    }
}

void ReportJob::start()
{
    // m_thread is not cleared when the work ends, so a job runs at most once.
    if (m_thread)
        return;
    m_thread = QThread::create([this] { run(); });
    m_thread->setObjectName(QStringLiteral("report"));
    // The thread's end reaches the job's thread as an event, after everything the work told.
    connect(m_thread, &QThread::finished, this,
            [this] { emit finished(isCancelled() ? QString() : m_error, isCancelled()); });
    m_thread->start(QThread::LowPriority);
}

void ReportJob::cancel()
{
    // Only a running job can be cancelled. Once writeFile() has moved the state to Committing the
    // exchange fails and the state stays, so isCancelled() remains false for a report that goes in
    // whole.
    State running = State::Running;
    m_state.compare_exchange_strong(running, State::Cancelled);
}

bool ReportJob::watch(double done)
{
    const int percent = int(std::lround(std::clamp(done, 0.0, 1.0) * 100));
    // The exchange returns the previous percentage, so an event is posted only when the whole
    // number changes, however often the work calls. m_percent starts at -1, so even a first 0 is
    // told. The queued call makes progress come out on the job's thread.
    if (m_percent.exchange(percent) != percent)
        QMetaObject::invokeMethod(
            this, [this, percent] { emit progress(percent); }, Qt::QueuedConnection);
    return m_state.load() != State::Cancelled;
}

void ReportJob::run()
{
    // m_error needs no lock: it is written before the thread ends and read only by the handler of
    // the thread's finished signal.
    m_error = m_printer ? print() : writeFile();
    m_es.reset();
}

QString ReportJob::writeFile()
{
    // The HTML is a tenth of the work of a PDF.
    const bool pdf = ReportFormatOf(m_path) == ReportFormat::Pdf;
    // For a PDF the HTML fills 0 to 0.1 and the layout 0.1 to 0.95, so a layout 0.4 done reports
    // 0.1 + 0.4 * 0.85 = 0.44, or 44 percent. For an HTML file the conversion to bytes tells
    // nothing, so progress goes from 90 straight to 100.
    const double htmlShare = pdf ? 0.1 : 0.9;
    const QString html
        = ReportHtml(*m_es, [this, htmlShare](double done) { return watch(done * htmlShare); });
    if (html.isEmpty())
        return {};
    // The HTML is all that is needed from here on, so the job's copy of the knowledge base does
    // not take up memory during the layout.
    m_es.reset();
    const QByteArray bytes = ReportBytes(m_path, html, [this, htmlShare](double done) {
        return watch(htmlShare + done * (0.95 - htmlShare));
    });
    if (bytes.isEmpty())
        return isCancelled() ? QString() : ReportFormatProblem(m_path);
    FileWrite file(m_path, m_wrap);
    if (!file.open() || !file.write(bytes))
        return file.error();
    // From here on the report goes in whole; a cancel that comes too late changes nothing.
    State running = State::Running;
    // This exchange and the one in cancel() both start from Running, so exactly one of them wins.
    // If cancel() came first, the open write is dropped instead of committed.
    if (!m_state.compare_exchange_strong(running, State::Committing)) {
        file.cancel();
        return {};
    }
    if (!file.commit())
        return file.error();
    watch(1);
    return {};
}

QString ReportJob::print()
{
#ifdef ORVIK_HAVE_PRINT
    const QString html = ReportHtml(*m_es, [this](double done) { return watch(done * 0.1); });
    if (html.isEmpty())
        return {};
    m_es.reset();
    const PrinterSetup &setup = *m_printer;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(setup.outputFormat);
    // Giving a QPrinter a valid printer's name turns it back to the native format, so a name set
    // for PDF output would undo the format chosen above.
    if (setup.outputFormat == QPrinter::NativeFormat)
        printer.setPrinterName(setup.printerName);
    printer.setOutputFileName(setup.outputFileName);
    printer.setPageLayout(setup.pageLayout);
    printer.setDocName(setup.docName);
    printer.setCopyCount(setup.copies);
    printer.setCollateCopies(setup.collate);
    printer.setDuplex(setup.duplex);
    printer.setColorMode(setup.colour);
    PageRange pages;
    // With pages 3 to 5 chosen, pages 1 and 2 are still laid out but not painted, and the painted
    // ones keep the numbers 3, 4 and 5.
    if (setup.fromPage > 0) {
        pages.first = setup.fromPage;
        pages.last = setup.toPage;
    }
    const bool printed = PrintReport(
        html, printer, [this](double done) { return watch(0.1 + done * 0.9); }, pages);
    if (!printed && isCancelled()) {
        printer.abort();
        return {};
    }
    if (!printed || printer.printerState() == QPrinter::Error)
        return QCoreApplication::translate("orvik::MF",
                                           "Отчёт не напечатан: принтер сообщил об ошибке.");
    watch(1);
#endif
    return {};
}

} // namespace orvik
