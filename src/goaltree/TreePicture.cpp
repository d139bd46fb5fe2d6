// SPDX-License-Identifier: MIT
#include "TreePicture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#if defined(ORVIK_HAVE_SVG)
#include <QSvgGenerator>
#endif

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

// Turns a ready list of tree rows into the bytes of a picture, held in memory. The rows are
// measured first, since the picture's size and each row's mark depend on the text widths, and the
// same measurements are then used to paint. PNG and SVG share both steps and differ in the device,
// the size limit and the moment the size is set. A row's index in the list is its vertical place,
// and its parent is another index in that list, so the rows must arrive in display order.
constexpr int Indent = 19; // pixels per level, as the view indents
constexpr int Margin = 6;
constexpr int Padding = 3; // around a text, inside its mark
// A PNG is made in memory at four bytes a point before it is compressed: beyond this many
// points (256 MiB) the tree is for SVG, which grows with its lines only.
constexpr qint64 MostPngPoints = qint64(64) << 20;
// The largest side a painter draws on an image.
constexpr int MostPngSide = 32767;

const QColor MarkedBack { 222, 242, 222 };
const QColor LineColour { 128, 128, 128 };

// Measured once and then read by the painting, which must get the same rows and font: textWidths
// runs parallel to the rows and already includes the padding on both sides.
struct Layout
{
    int rowHeight = 0;
    int width = 0;
    int height = 0;
    QList<int> textWidths;
};

Layout LayOut(const QList<PictureRow> &rows, const QFont &font, const QPaintDevice *device)
{
    // Measured for the target device, because a font given in points has a different pixel width
    // at another resolution.
    const QFontMetrics metrics(font, device);
    Layout layout;
    layout.rowHeight = metrics.height() + 4;
    int right = 0;
    layout.textWidths.reserve(rows.size());
    for (const PictureRow &row : rows) {
        const int width = metrics.horizontalAdvance(row.text) + 2 * Padding;
        layout.textWidths << width;
        // A text 50 wide at depth 2 takes 56 with its padding and ends at 6 + 38 + 56 = 100, which
        // makes the picture at least 106 wide.
        right = std::max(right, Margin + row.depth * Indent + width);
    }
    layout.width = right + Margin;
    // Summed in 64 bits and capped, so that a very long list stays above the PNG limit instead of
    // wrapping to a negative height.
    layout.height
        = int(std::min<qint64>(qint64(rows.size()) * layout.rowHeight + qint64(2) * Margin,
                               std::numeric_limits<int>::max()));
    return layout;
}

void Paint(QPainter &painter, const QList<PictureRow> &rows, const QFont &font,
           const Layout &layout)
{
    // A new QImage holds uninitialised memory, so the whole background has to be painted.
    painter.fillRect(QRect(0, 0, layout.width, layout.height), Qt::white);
    const int h = layout.rowHeight;
    const auto middle = [&](qsizetype row) { return Margin + int(row) * h + h / 2; };

    // The lines first, so that a mark never hides one: from the parent down to the node, and
    // across to its text.
    QPen dotted(LineColour);
    dotted.setStyle(Qt::DotLine);
    painter.setPen(dotted);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const PictureRow &row = rows.at(r);
        if (row.parent < 0)
            continue;
        // The middle of the parent's indent column: at depth 2 this is 6 + 19 + 9 = 34, while the
        // node's own box starts at 44.
        const int x = Margin + (row.depth - 1) * Indent + Indent / 2;
        // Starts two pixels above the bottom edge of the parent's row, clear of the middle of its
        // text.
        painter.drawLine(x, middle(row.parent) + h / 2 - 2, x, middle(r));
        painter.drawLine(x, middle(r), Margin + row.depth * Indent, middle(r));
    }

    painter.setFont(font);
    const QFontMetrics metrics(font, painter.device());
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const PictureRow &row = rows.at(r);
        const QRect box(Margin + row.depth * Indent, Margin + int(r) * h, layout.textWidths.at(r),
                        h);
        // The mark is filled before the text is drawn, or it would cover it.
        if (row.marked)
            painter.fillRect(box, MarkedBack);
        // A row whose colour was never set carries an invalid QColor and is drawn in black.
        painter.setPen(row.foreground.isValid() ? row.foreground : QColor(Qt::black));
        painter.drawText(box.adjusted(Padding, 0, -Padding, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, row.text);
    }
}

} // namespace

// The name only selects the format; nothing is written to disk here. error must point to a string,
// as each refusal writes to it unchecked.
QByteArray TreePicture(const QList<PictureRow> &rows, const QFont &font, const QString &fileName,
                       const QString &title, QString *error)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (suffix == u"png") {
        // The real image cannot exist before its size is known, so a one-point image provides the
        // resolution to measure with.
        QImage probe(1, 1, QImage::Format_RGB32);
        const Layout layout = LayOut(rows, font, &probe);
        // The sides are tested as well as the area: 10000 × 7000 fits by its sides but exceeds
        // 67108864 points and is refused.
        if (layout.width > MostPngSide || layout.height > MostPngSide
            || qint64(layout.width) * layout.height > MostPngPoints) {
            //: %1 × %2 are the picture's width and height in points
            *error = QCoreApplication::translate(
                         "orvik::Fview",
                         "Рисунок PNG вышел бы размером %1 × %2 точек — слишком большим. Сверните "
                         "часть узлов дерева или сохраните рисунок в SVG.")
                         .arg(layout.width)
                         .arg(layout.height);
            return {};
        }
        QImage image(layout.width, layout.height, QImage::Format_RGB32);
        {
            QPainter painter(&image);
            Paint(painter, rows, font, layout);
        }
        image.save(&buffer, "PNG");
        return bytes;
    }
    if (suffix == u"svg") {
#if defined(ORVIK_HAVE_SVG)
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        // Set before measuring, because the text widths depend on it.
        svg.setResolution(96);
        svg.setTitle(title);
        const Layout layout = LayOut(rows, font, &svg);
        svg.setSize(QSize(layout.width, layout.height));
        // The view box equals the size, so one painted unit is one pixel of the picture.
        svg.setViewBox(QRect(0, 0, layout.width, layout.height));
        {
            // The inner block ends the painter before the bytes are returned; the generator writes
            // the document out only when painting ends.
            QPainter painter(&svg);
            Paint(painter, rows, font, layout);
        }
        return bytes;
#else
        Q_UNUSED(title)
        *error = QCoreApplication::translate(
            "orvik::Fview", "Эта сборка программы сохраняет рисунок только в PNG.");
        return {};
#endif
    }
    *error = QCoreApplication::translate("orvik::Fview",
                                         "Рисунок сохраняется в PNG или SVG: имя файла должно "
                                         "кончаться на «.png» или «.svg».");
    return {};
}

} // namespace orvik
