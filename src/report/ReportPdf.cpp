// SPDX-License-Identifier: MIT
#include "ReportPdf.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextFrame>

using namespace Qt::StringLiterals;

namespace orvik {

// Cuts the body at each <h2> but the first and wraps every slice in the same head and tail, so
// each part is a complete document with the report's styles. A title followed by sections A, B and
// C gives three parts: the title with A, then B, then C.
QStringList ReportParts(const QString &html)
{
    // The report's own markup: its head up to <body>, then its sections, each under an <h2>.
    // No text of the knowledge base can look like a tag, as every one is escaped.
    const QString bodyTag = u"<body>\n"_s;
    const qsizetype body = html.indexOf(bodyTag);
    const qsizetype end = html.lastIndexOf(u"</body>"_s);
    // Without both tags in the right order there is nothing to cut by, and the whole text becomes
    // the single part.
    if (body < 0 || end < body)
        return { html };
    const QStringView head = QStringView(html).left(body + bodyTag.size());
    const QStringView tail = QStringView(html).mid(end);
    QStringList parts;
    // The goal section stays with the title.
    qsizetype from = body + bodyTag.size();
    qsizetype next = html.indexOf(u"<h2>"_s, from);
    // Searching from one character past the first heading finds the second, which is where the
    // first part ends. With a single heading this gives -1 and the part runs to the end of the
    // body.
    if (next >= 0)
        next = html.indexOf(u"<h2>"_s, next + 1);
    while (from < end) {
        const qsizetype to = next < 0 || next > end ? end : next;
        parts << head + QStringView(html).mid(from, to - from) + tail;
        from = to;
        // When to is short of end, a heading begins there, so the search steps past it to find the
        // one after. Otherwise from has reached end and the loop stops.
        next = to < end ? html.indexOf(u"<h2>"_s, to + 1) : -1;
    }
    return parts;
}

namespace {

// Arial where it is installed, Liberation Sans (its metric twin) elsewhere: both have the
// Cyrillic letters.
QFont ReportFont()
{
    QFont font(u"Arial"_s, 10);
    font.setFamilies({ u"Arial"_s, u"Liberation Sans"_s });
    return font;
}

} // namespace

bool PrintReport(const QString &html, QPagedPaintDevice &device, const WorkWatch &watch,
                 PageRange pages)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // As QTextDocument::print lays a document out: in its own units of 96 dpi with 2 cm margins,
    // the page number at the foot of each page, scaled to the device.
    constexpr qreal SourceDpi = 96;
    // The page number is placed by hand in device dots, hence these factors. At 300 dpi the factor
    // is 3.125, and the margin of int(75.59) = 75 units becomes about 234 dots.
    const qreal scaleX = qreal(device.logicalDpiX()) / SourceDpi;
    const qreal scaleY = qreal(device.logicalDpiY()) / SourceDpi;
    const qreal marginX = int((2 / 2.54) * SourceDpi);
    const qreal marginY = int((2 / 2.54) * SourceDpi);
    const QRectF body(0, 0, device.width(), device.height());
    const QFont font = ReportFont();
    // The number's baseline lies in the bottom margin, 5 points plus the font's ascent below the
    // text area. At 300 dpi the 5 points are about 21 dots. The x is the right edge of the text,
    // from which each number's width is taken off later.
    const QPointF numberAt(body.width() - marginX * scaleX,
                           body.height() - marginY * scaleY + QFontMetrics(font, &device).ascent()
                               + 5 * device.logicalDpiY() / 72.0);

    const QStringList parts = ReportParts(html);
    int page = 0;
    bool painted = false;
    for (qsizetype part = 0; part < parts.size(); ++part) {
        // Every part counts as an equal share of the work, whatever its length: halfway through
        // the second of four parts is (1 + 0.5) / 4 = 0.375.
        const auto at
            = [&](qreal within) { return (double(part) + within) / double(parts.size()); };
        // The layout of one part cannot be interrupted, so this asks once before it starts.
        if (watch && !watch(at(0)))
            return false;
        QTextDocument document;
        document.setDefaultFont(font);
        // The layout needs the device before it measures anything: fonts are then sized in the
        // device's dots, and the frame margins below are scaled by the layout itself, which is why
        // they are given unscaled.
        document.documentLayout()->setPaintDevice(&device);
        document.setHtml(parts.at(part));
        QTextFrameFormat frame = document.rootFrame()->frameFormat();
        frame.setLeftMargin(marginX);
        frame.setRightMargin(marginX);
        frame.setTopMargin(marginY);
        frame.setBottomMargin(marginY);
        document.rootFrame()->setFrameFormat(frame);
        document.setPageSize(body.size());
        // Asking for the page count makes the layout complete; it is the long step of each part.
        const int count = document.pageCount();
        for (int index = 1; index <= count; ++index) {
            // The page is counted before the range is checked, and across all parts, so a printed
            // extract bears the same numbers as the full report.
            ++page;
            if (page < pages.first)
                continue;
            // The range is finished, which is a success. Later parts are not even laid out, and
            // the painter ends as it goes out of scope.
            if (pages.last > 0 && page > pages.last)
                return true;
            // The layout takes the first fifth of a part's share and the pages the rest: page 5 of
            // 10 in the first of four parts is (0.2 + 0.4) / 4 = 0.15.
            if (watch && !watch(at(0.2 + 0.8 * index / count)))
                return false;
            // Beginning the painter already opened the first page, so a new one is asked for only
            // between painted pages. Skipped pages therefore leave no blank sheets.
            if (painted && !static_cast<QPagedPaintDevice &>(device).newPage())
                return false;
            painted = true;
            painter.save();
            // The document is one tall strip of pages. The view is this page's stretch of it, and
            // the translation lifts that stretch to the top of the sheet; for page 3 that is two
            // page heights.
            const QRectF view(0, (index - 1) * body.height(), body.width(), body.height());
            painter.translate(body.left(), body.top() - view.top());
            painter.setClipRect(view);
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = view;
            // The context starts with the application's palette, whose text colour may be light
            // under a dark theme and unreadable on paper.
            context.palette.setColor(QPalette::Text, Qt::black);
            document.documentLayout()->draw(&painter, context);
            painter.setClipping(false);
            painter.setFont(font);
            const QString number = QString::number(page);
            // The painter is still shifted by the view's top, so the same amount is added to y to
            // land on this sheet.
            painter.drawText(qRound(numberAt.x() - painter.fontMetrics().horizontalAdvance(number)),
                             qRound(numberAt.y() + view.top()), number);
            painter.restore();
        }
    }
    return painter.end();
}

QByteArray ReportPdf(const QString &html, const WorkWatch &watch)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in an inner scope so that it is gone before the buffer's bytes are
        // taken. On failure the partial bytes are dropped with the buffer.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        writer.setTitle(u"Orvik"_s);
        if (!PrintReport(html, writer, watch))
            return {};
    }
    return buffer.data();
}

QString WriteReportPdf(const QString &path, const QString &html, const WriteDeviceWrap &wrap)
{
    return WriteWholeFile(path, ReportPdf(html), wrap);
}

ReportFormat ReportFormatOf(const QString &path)
{
    // Only the part after the last dot counts, so "report.v2.PDF" is a PDF. The file need not
    // exist.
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

QByteArray ReportBytes(const QString &path, const QString &html, const WorkWatch &watch)
{
    switch (ReportFormatOf(path)) {
    case ReportFormat::Pdf:
        return ReportPdf(html, watch);
    case ReportFormat::Html:
        // The HTML is ready already, so watch is not consulted here and cannot stop this branch.
        return html.toUtf8();
    case ReportFormat::Unknown:
        break;
    }
    return {};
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
    // Only an unknown ending gets here, so the reason is never empty, and nothing has touched the
    // file.
    return ReportFormatProblem(path);
}

} // namespace orvik
