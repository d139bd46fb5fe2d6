// SPDX-License-Identifier: MIT
#pragma once

// A report's HTML laid out on A4 pages as a PDF, in the program's font, each page numbered.
// Needs a QGuiApplication (fonts).

#include "session/FileWrite.h"

#include <QByteArray>
#include <QString>

namespace orvik {

QByteArray ReportPdf(const QString &html);

// Writes the PDF of html to path through the safe write path; the reason when it could not.
QString WriteReportPdf(const QString &path, const QString &html, const WriteDeviceWrap &wrap = {});

} // namespace orvik
