// SPDX-License-Identifier: MIT
#include "ReportPdf.h"

#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace orvik {

QByteArray ReportPdf(const QString &html)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        writer.setTitle(u"Orvik"_s);
        QTextDocument document;
        // Arial where it is installed, Liberation Sans (its metric twin) elsewhere: both have
        // the Cyrillic letters.
        QFont font(u"Arial"_s, 10);
        font.setFamilies({ u"Arial"_s, u"Liberation Sans"_s });
        document.setDefaultFont(font);
        document.setHtml(html);
        // A document without a page size is paginated for the writer's pages, with 2 cm margins
        // and the page number at the foot of each page.
        document.print(&writer);
    }
    return buffer.data();
}

QString WriteReportPdf(const QString &path, const QString &html, const WriteDeviceWrap &wrap)
{
    return WriteWholeFile(path, ReportPdf(html), wrap);
}

} // namespace orvik
