// SPDX-License-Identifier: MIT
#pragma once

// A report's HTML laid out on pages in the program's font, each page numbered: as a PDF on A4
// or on a printer's pages. Needs a QGuiApplication (fonts).

#include "session/FileWrite.h"

#include <QByteArray>
#include <QString>

QT_BEGIN_NAMESPACE
class QPagedPaintDevice;
QT_END_NAMESPACE

namespace orvik {

// Paints the report's pages on device (a PDF writer, a printer), paginated for its page size.
void PrintReport(const QString &html, QPagedPaintDevice &device);

QByteArray ReportPdf(const QString &html);

// Writes the PDF of html to path through the safe write path; the reason when it could not.
QString WriteReportPdf(const QString &path, const QString &html, const WriteDeviceWrap &wrap = {});

// What a report's file holds, by the ending of its name: ".pdf", or ".html" and ".htm" (in
// any case); Unknown for any other.
enum class ReportFormat { Unknown, Pdf, Html };
ReportFormat ReportFormatOf(const QString &path);
// Why a report cannot be written to path by its name's ending, fit to follow a colon; empty when
// it can.
QString ReportFormatProblem(const QString &path);

// Writes the report of html to path as its name's ending says, through the safe write path:
// the PDF, or the HTML in UTF-8. The reason when it could not; the file that was there stays.
QString WriteReport(const QString &path, const QString &html, const WriteDeviceWrap &wrap = {});

} // namespace orvik
