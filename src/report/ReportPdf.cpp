// SPDX-License-Identifier: MIT
#include "ReportPdf.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace orvik {

void PrintReport(const QString &html, QPagedPaintDevice &device)
{
    QTextDocument document;
    // Arial where it is installed, Liberation Sans (its metric twin) elsewhere: both have the
    // Cyrillic letters.
    QFont font(u"Arial"_s, 10);
    font.setFamilies({ u"Arial"_s, u"Liberation Sans"_s });
    document.setDefaultFont(font);
    document.setHtml(html);
    // A document without a page size is paginated for the device's pages, with 2 cm margins
    // and the page number at the foot of each page.
    document.print(&device);
}

QByteArray ReportPdf(const QString &html)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        writer.setTitle(u"Orvik"_s);
        PrintReport(html, writer);
    }
    return buffer.data();
}

QString WriteReportPdf(const QString &path, const QString &html, const WriteDeviceWrap &wrap)
{
    return WriteWholeFile(path, ReportPdf(html), wrap);
}

ReportFormat ReportFormatOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(u"pdf"_s, Qt::CaseInsensitive) == 0)
        return ReportFormat::Pdf;
    if (suffix.compare(u"html"_s, Qt::CaseInsensitive) == 0
        || suffix.compare(u"htm"_s, Qt::CaseInsensitive) == 0)
        return ReportFormat::Html;
    return ReportFormat::Unknown;
}

QString ReportFormatProblem(const QString &path)
{
    if (ReportFormatOf(path) != ReportFormat::Unknown)
        return {};
    return QCoreApplication::translate("ReportPdf", "нужен файл .pdf или .html");
}

QString WriteReport(const QString &path, const QString &html, const WriteDeviceWrap &wrap)
{
    switch (ReportFormatOf(path)) {
    case ReportFormat::Pdf:
        return WriteReportPdf(path, html, wrap);
    case ReportFormat::Html:
        return WriteWholeFile(path, html.toUtf8(), wrap);
    case ReportFormat::Unknown:
        break;
    }
    return ReportFormatProblem(path);
}

} // namespace orvik
