// SPDX-License-Identifier: MIT
#pragma once

// A report's HTML laid out on pages in the program's font, each page numbered: as a PDF on A4
// or on a printer's pages. Needs a QGuiApplication (fonts); runs on any thread, with a device
// made on that thread.

#include "analysis/Report.h"
#include "session/FileWrite.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

QT_BEGIN_NAMESPACE
class QPagedPaintDevice;
QT_END_NAMESPACE

namespace orvik {

// The report's HTML in the parts that each begin on a page of their own (the title with the
// goal, then each section), each a document of its own. Laid out one after the other, a part's
// layout is dropped before the next is made: a text document holds some ten kilobytes for each
// paragraph it has laid out, which for the whole report at the limits would be gigabytes.
QStringList ReportParts(const QString &html);

// Which of the pages to paint, counted from 1; 0 for the last: all of them by default.
struct PageRange
{
    int first = 1;
    int last = 0;
};

// Paints the report's pages on device (a PDF writer, a printer), paginated for its page size.
// False when watch stopped it (told how far the pages have come) or the painter could not
// begin; what was painted so far stays on the device.
bool PrintReport(const QString &html, QPagedPaintDevice &device, const WorkWatch &watch = {},
                 PageRange pages = {});

// The PDF of html on A4; empty when watch stopped it.
QByteArray ReportPdf(const QString &html, const WorkWatch &watch = {});

// Writes the PDF of html to path through the safe write path; the reason when it could not.
QString WriteReportPdf(const QString &path, const QString &html, const WriteDeviceWrap &wrap = {});

// What a report's file holds, by the ending of its name: ".pdf", or ".html" and ".htm" (in
// any case); Unknown for any other.
enum class ReportFormat { Unknown, Pdf, Html };
ReportFormat ReportFormatOf(const QString &path);
// Why a report cannot be written to path by its name's ending, fit to follow a colon; empty when
// it can.
QString ReportFormatProblem(const QString &path);

// The bytes of the report file at path, as its name's ending says: the PDF, or the HTML in
// UTF-8. Empty when watch stopped it or the ending names no report.
QByteArray ReportBytes(const QString &path, const QString &html, const WorkWatch &watch = {});

// Writes the report of html to path as its name's ending says, through the safe write path:
// the PDF, or the HTML in UTF-8. The reason when it could not; the file that was there stays.
QString WriteReport(const QString &path, const QString &html, const WriteDeviceWrap &wrap = {});

} // namespace orvik
