// SPDX-License-Identifier: MIT
#include "mainwindow/frmAbout.h"

#include "toolkit/Look.h"
#include "toolkit/Twips.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;
using orvik::frmAbout;

namespace {

// Checks the about dialog against fixed figures for its texts, geometry, window flags, closing
// keys, pictures and painted pixels. The tests that need a window build their own frmAbout and
// reach its controls by object name; the two description labels share one name, so description()
// and control() tell them apart by their "index" property. initTestCase() first pins the screen at
// 15 twips per pixel, because the pixel figures hold only at that scale, and cleanup() fails a
// test that leaves a window visible. Tests that close a window watch it through a QPointer and
// deliver the deferred delete themselves, since no event loop is running.
const QString Description = u" Данная программа разработана как пример элементарной экспертной "
                            u"системы.\r\nПрограмма была создана исключительно в образовательных "
                            u"целях. Программа не требует дополнительной установки. Если у вас "
                            u"возникли проблемы - то оставьте сообщение в форуме моего сайта. "
                            u"Будет время - помогу.\r\n\r\n2005 год."_s;

// Both labels have the same object name, so findChild() alone could not choose between them. A
// label without an "index" property reads as 0 here, because an invalid QVariant converts to 0.
// Returns null when no label has the index.
QLabel *description(const frmAbout &window, int index)
{
    const QList<QLabel *> labels = window.findChildren<QLabel *>(u"lblDescription"_s);
    for (QLabel *label : labels) {
        if (label->property("index").toInt() == index)
            return label;
    }
    return nullptr;
}

// A control by its designed name; "lblDescription(1)" is element 1 of the label group.
QWidget *control(const frmAbout &window, const QString &name)
{
    // The prefix "lblDescription(" is 15 characters long, so at(15) is the digit after the
    // bracket: "lblDescription(1)" gives 1. Only that one digit is read, which limits the group to
    // indexes 0 to 9.
    if (name.startsWith(u"lblDescription("))
        return description(window, name.at(15).digitValue());
    return window.findChild<QWidget *>(name);
}

// The reverse of control(): a widget with an "index" property becomes "name(index)", any other
// keeps its plain object name. The expected lists in the tests use this form.
QString designedName(const QWidget *widget)
{
    const QVariant index = widget->property("index");
    return index.isValid() ? widget->objectName() + u'(' + index.toString() + u')'
                           : widget->objectName();
}

// The label's own drawing on white, without whatever lies behind it in its window.
QImage rendered(QWidget *widget)
{
    // A new QImage holds undefined pixels, so it is filled before drawing. Otherwise two
    // renderings of the same label could differ where no text falls.
    QImage image(widget->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    // DrawChildren without DrawWindowBackground leaves the white fill in place. A label inside the
    // dialog and one without a parent can then be compared pixel by pixel.
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data fills the
// table for the test of the same name, which then runs once for each row, with cleanup() after
// each run.
class tst_frmAbout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void texts();
    void descriptionText();
    void crlfBreaksOnce();
    void geometry_data();
    void geometry();
    void windowPlaceAndFlags();
    void drawnInDesignedOrder();
    void shadowPlace_data();
    void shadowPlace();
    void keysClose_data();
    void keysClose();
    void okClickCloses();
    void pictures_data();
    void pictures();
    void iconIsTheFlag_data();
    void iconIsTheFlag();
    void background();
};

// Runs once before the tests. If it fails, Qt Test skips the rest, so a screen of another density
// gives one clear failure instead of many wrong pixel figures.
void tst_frmAbout::initTestCase()
{
    // Every pixel figure below is for the offscreen screen's 96 dots per inch.
    const orvik::TwipsPerPixel scale = orvik::ScreenTwips(QGuiApplication::primaryScreen());
    // An inch has 1440 twips, so 96 dots per inch give 1440 / 96 = 15 twips per pixel.
    QCOMPARE(scale.x, 15.0f);
    QCOMPARE(scale.y, 15.0f);
}

void tst_frmAbout::cleanup()
{
    // Windows closed with WA_DeleteOnClose are only queued for deletion. Delivering those events
    // first keeps windows that are on their way out from being examined below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The list also contains hidden top-level widgets, so it is visibility that counts here and
    // not an empty list.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *window : windows)
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName() + u" left open"_s));
}

// The window is never shown, so the captions must already be in place once the constructor
// returns.
void tst_frmAbout::texts()
{
    const frmAbout window;
    QCOMPARE(window.objectName(), u"frmAbout"_s);
    QCOMPARE(window.windowTitle(), u"About Orvik"_s);
    QCOMPARE(window.findChild<QLabel *>(u"lblTitle"_s)->text(), u"Orvik"_s);
    QCOMPARE(window.findChild<QLabel *>(u"lblVersion"_s)->text(), u"Version 0.9.1"_s);
    QCOMPARE(window.findChild<QPushButton *>(u"cmdOK"_s)->text(), u"OK"_s);
}

void tst_frmAbout::descriptionText()
{
    const frmAbout window;
    QLabel *black = description(window, 0);
    QLabel *white = description(window, 1);
    QVERIFY(black);
    QVERIFY(white);
    // description() stops at the first match, so a third label with a repeated index would go
    // unnoticed without this count.
    QCOMPARE(window.findChildren<QLabel *>(u"lblDescription"_s).size(), 2);

    QCOMPARE(black->text(), Description);
    // The text has one CR LF after its first sentence and two before the year. Splitting therefore
    // gives four parts, the third of them empty.
    const QStringList lines = black->text().split(u"\r\n"_s);
    const QStringList expected {
        u" Данная программа разработана как пример элементарной экспертной системы."_s,
        u"Программа была создана исключительно в образовательных целях. Программа не требует "
        u"дополнительной установки. Если у вас возникли проблемы - то оставьте сообщение в "
        u"форуме моего сайта. Будет время - помогу."_s,
        QString(),
        u"2005 год."_s,
    };
    QCOMPARE(lines, expected);
    QVERIFY(black->wordWrap());
    QVERIFY(white->wordWrap());

    QCOMPARE(white->text(), black->text());
    QCOMPARE(white->font(), black->font());
    QCOMPARE(white->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(black->palette().color(QPalette::WindowText), QColor(Qt::black));
    // The white label is the black one moved a pixel right and down. Equal text, font and wrapping
    // keep the line breaks the same, so each letter lies beside its twin.
    QCOMPARE(white->pos(), black->pos() + QPoint(1, 1));
}

// A label must not count the CR of a CR LF as a line break of its own, or the description
// would have a blank line after each of its lines. Compared with the same text joined by LF.
void tst_frmAbout::crlfBreaksOnce()
{
    const frmAbout window;
    QLabel *shown = description(window, 0);
    // A label outside the dialog, given everything that affects wrapping or painting: font, word
    // wrap, alignment, palette and size. The line endings are then the only difference left.
    QLabel plain;
    plain.setFont(shown->font());
    plain.setWordWrap(true);
    plain.setAlignment(shown->alignment());
    plain.setPalette(shown->palette());
    plain.resize(shown->size());
    // replace() changes the string it is called on, so it works on a copy of the shared constant.
    plain.setText(QString(Description).replace(u"\r\n"_s, u"\n"_s));

    // An extra blank line would make the label need more height at the same width. The image
    // comparison after it also catches differences that leave the height alone.
    QCOMPARE(shown->heightForWidth(shown->width()), plain.heightForWidth(shown->width()));
    QCOMPARE(rendered(shown), rendered(&plain));
}

void tst_frmAbout::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");

    // Designed twips divided by 15, each edge rounded.
    // clang-format off
    QTest::newRow("cmdOK")             << u"cmdOK"_s             << QRect(424, 356, 116,  23);
    // The bar is 385 pixels high in a window of 382, so its lower edge falls outside the window
    // and is cut off.
    QTest::newRow("Shape1")            << u"Shape1"_s            << QRect(296,   0,   9, 385);
    // For example, 4620 twips from the left and 60 from the top give 4620 / 15 = 308 and 60 / 15 =
    // 4.
    QTest::newRow("lblDescription(0)") << u"lblDescription(0)"_s << QRect(308,   4, 227, 346);
    QTest::newRow("lblTitle")          << u"lblTitle"_s          << QRect(  4,   0, 291,  23);
    QTest::newRow("lblVersion")        << u"lblVersion"_s        << QRect(  4,  24, 291,  15);
    // Same width as the black copy, one pixel further right and down, but four pixels lower in
    // height (342 against 346).
    QTest::newRow("lblDescription(1)") << u"lblDescription(1)"_s << QRect(309,   5, 227, 342);
    // clang-format on
}

void tst_frmAbout::geometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);

    const frmAbout window;
    const QWidget *widget = control(window, name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), rect);
}

void tst_frmAbout::windowPlaceAndFlags()
{
    frmAbout window;
    QCOMPARE(window.size(), QSize(542, 382));
    // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
    QCOMPARE(window.minimumSize(), window.size());
    QCOMPARE(window.maximumSize(), window.size());
    // The place is measured from the free area of the screen, so a panel along the top or left
    // edge shifts the expected position as well.
    const QPoint corner = window.screen()->availableGeometry().topLeft();
    QCOMPARE(window.pos(), corner + QPoint(156, 129));

    const Qt::WindowFlags flags = window.windowFlags();
    // The mask removes the hint bits and leaves the window type alone for the comparison.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    // With this hint Qt adds no default title bar buttons, so the title has to be asked for
    // explicitly and the close button stays away unless requested.
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowSystemMenuHint));
    // This constant combines the minimize and maximize bits, so the check passes only when neither
    // is set.
    QVERIFY(!(flags & Qt::WindowMinMaxButtonsHint));
    QVERIFY(!window.isSizeGripEnabled());

    const auto *ok = window.findChild<QPushButton *>(u"cmdOK"_s);
    // In a QDialog the default button is the one that Enter presses, which the Enter rows of
    // keysClose() depend on.
    QVERIFY(ok->isDefault());
    QVERIFY(ok->autoDefault());
}

void tst_frmAbout::drawnInDesignedOrder()
{
    const frmAbout window;
    QStringList order;
    // The child list is also the stacking order, with later children painted over earlier ones.
    // raise() and lower() reorder it, so this list shows which control covers which.
    const QList<QWidget *> children = window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (const QWidget *child : children)
        order << designedName(child);
    // Under them all the background picture.
    const QStringList expected { u"picture"_s,           u"cmdOK"_s,    u"Shape1"_s,
                                 u"lblDescription(0)"_s, u"lblTitle"_s, u"lblVersion"_s,
                                 u"lblDescription(1)"_s };
    QCOMPARE(order, expected);
    // The white copy is the one on top where both lie.
    QCOMPARE(designedName(window.childAt(320, 20)), u"lblDescription(1)"_s);
}

// These rows need no window, so a scale other than the screen's can be checked too. At 12 twips
// per pixel the black label stands at 4620 / 12 = 385 and 60 / 12 = 5.
void tst_frmAbout::shadowPlace_data()
{
    QTest::addColumn<float>("twipsPerPixel");
    QTest::addColumn<QPoint>("black");
    QTest::addColumn<QPoint>("white");

    QTest::newRow("96 dpi") << 15.0f << QPoint(308, 4) << QPoint(309, 5);
    QTest::newRow("120 dpi") << 12.0f << QPoint(385, 5) << QPoint(386, 6);
}

void tst_frmAbout::shadowPlace()
{
    QFETCH(float, twipsPerPixel);
    QFETCH(QPoint, black);
    QFETCH(QPoint, white);

    // Ten units are 10.64904 twips across and 14.48818 down; single precision loses a little
    // on the way through the units.
    const QPointF twips = orvik::ShadowTwips(4620, 60);
    // The expected values are 4620 + 10.649 = 4630.649 across and 60 + 14.488 = 74.488 down.
    QVERIFY2(qAbs(twips.x() - 4630.649) < 0.01, qPrintable(QString::number(twips.x())));
    QVERIFY2(qAbs(twips.y() - 74.488) < 0.01, qPrintable(QString::number(twips.y())));

    const orvik::TwipsPerPixel scale { twipsPerPixel, twipsPerPixel };
    QCOMPARE(QPoint(orvik::TwipsToPixelsX(4620, scale), orvik::TwipsToPixelsY(60, scale)), black);
    // The shift is added in twips and rounded only at the end: 4630.649 / 15 = 308.71 gives 309,
    // and 74.488 / 12 = 6.21 gives 6.
    QCOMPARE(QPoint(orvik::TwipsToPixelsX(float(twips.x()), scale),
                    orvik::TwipsToPixelsY(float(twips.y()), scale)),
             white);
}

void tst_frmAbout::keysClose_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("closes");

    QTest::newRow("Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << true;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << true;
    // The counter-example: without it a dialog that closed on every key would pass.
    QTest::newRow("a letter") << int(Qt::Key_A) << Qt::KeyboardModifiers() << false;
}

void tst_frmAbout::keysClose()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, closes);

    // The QPointer turns null when the window is destroyed, so it can be asked after the window is
    // gone.
    QPointer<frmAbout> window = new frmAbout;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    QTest::keyClick(window.data(), Qt::Key(key), modifiers);
    // Without an event loop the deletion queued by close() would stay pending, and the pointer
    // would still look alive below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(window.isNull(), closes);
    // Only the row whose key must not close the window gets here. It deletes the window itself, as
    // cleanup() would otherwise find it open.
    if (window) {
        QVERIFY(window->isVisible());
        delete window.data();
    }
}

void tst_frmAbout::okClickCloses()
{
    QPointer<frmAbout> window = new frmAbout;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    QTest::mouseClick(window->findChild<QPushButton *>(u"cmdOK"_s), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
}

void tst_frmAbout::pictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

    // As high as the window, 382 pixels. Its 299 columns run three pixels under the bar, which
    // starts at 296, so no gap shows between them.
    QTest::newRow("about box") << u":/orvik/about.png"_s << QSize(299, 382);
    QTest::newRow("icon 16") << u":/orvik/flag16.png"_s << QSize(16, 16);
    QTest::newRow("icon 32") << u":/orvik/flag32.png"_s << QSize(32, 32);
}

void tst_frmAbout::pictures()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);

    const QPixmap picture(path);
    QVERIFY2(!picture.isNull(), qPrintable(path));
    QCOMPARE(picture.size(), size);
}

void tst_frmAbout::iconIsTheFlag_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("16") << u":/orvik/flag16.png"_s;
    QTest::newRow("32") << u":/orvik/flag32.png"_s;
}

void tst_frmAbout::iconIsTheFlag()
{
    QFETCH(QString, path);

    // A file that fails to load gives a null image, and converting that gives a null image again,
    // which the next check reports.
    const QImage icon = QImage(path).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!icon.isNull());
    // The middle column crosses the frame only at the top and bottom, so everything between
    // belongs to the stripes.
    const int middle = icon.width() / 2;
    // The opaque rows from top to bottom: black frame, the three stripes, black frame.
    QList<QRgb> column;
    int firstOpaque = -1;
    for (int y = 0; y < icon.height(); ++y) {
        if (qAlpha(icon.pixel(middle, y)) != 255)
            continue;
        if (firstOpaque < 0)
            firstOpaque = y;
        // If the first opaque row is 3 and two rows are stored, the next must be 5. A transparent
        // row in between would make y larger than the sum.
        QCOMPARE(y, firstOpaque + column.size()); // no see-through row inside the flag
        column << icon.pixel(middle, y);
    }
    // The smallest flag that fits is two frame rows and three stripes of one row. The check also
    // keeps first() and last() from being called on an empty list.
    QVERIFY(column.size() >= 5);
    QCOMPARE(QColor(column.first()), QColor(Qt::black));
    QCOMPARE(QColor(column.last()), QColor(Qt::black));
    QCOMPARE((column.size() - 2) % 3, 0);
    // With 11 opaque rows, 9 remain inside the frame and each stripe has 3, starting at entries 1,
    // 4 and 7. The leading 1 skips the top frame row.
    const qsizetype stripe = (column.size() - 2) / 3;
    QList<QColor> stripes;
    for (qsizetype i = 0; i < 3; ++i) {
        const QRgb first = column.at(1 + i * stripe);
        for (qsizetype k = 1; k < stripe; ++k)
            QCOMPARE(column.at(1 + i * stripe + k), first);
        stripes << QColor(first);
    }
    QCOMPARE(stripes.at(0), QColor(Qt::white));
    // The shade is left open: blue only has to exceed twice the larger of the other two channels.
    // The red stripe is judged the same way.
    QVERIFY(stripes.at(1).blue() > 2 * qMax(stripes.at(1).red(), stripes.at(1).green()));
    QVERIFY(stripes.at(2).red() > 2 * qMax(stripes.at(2).green(), stripes.at(2).blue()));
    // The frame runs down both sides.
    const int top = icon.height() / 2;
    QCOMPARE(QColor(icon.pixel(0, top)), QColor(Qt::black));
    QCOMPARE(QColor(icon.pixel(icon.width() - 1, top)), QColor(Qt::black));
}

void tst_frmAbout::background()
{
    frmAbout window;
    // grab() paints the dialog and its children into a pixmap without showing it. Both images are
    // brought to one format before their pixels are compared.
    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), QSize(542, 382));
    const QImage picture = QImage(u":/orvik/about.png"_s).convertToFormat(QImage::Format_RGB32);

    // The picture from the corner, left of the bar and under the labels.
    for (const QPoint p : { QPoint(0, 381), QPoint(150, 200), QPoint(295, 60) })
        QCOMPARE(QColor(shot.pixel(p)), QColor(picture.pixel(p)));
    // Grey where nothing lies, beside the OK button.
    QCOMPARE(QColor(shot.pixel(541, 381)), orvik::LightGrey);
    // This point lies in the strip between the bar, which ends at column 304, and the button,
    // which begins at 424, and it is below both description labels.
    QCOMPARE(QColor(shot.pixel(420, 370)), orvik::LightGrey);
    // The bar: a dark grey edge around black.
    QCOMPARE(QColor(shot.pixel(296, 200)), QColor(64, 64, 64));
    // Column 300 is the middle of the bar, which covers columns 296 to 304, so the edge colour
    // cannot reach it.
    QCOMPARE(QColor(shot.pixel(300, 200)), QColor(Qt::black));
    // Red face of the button.
    QCOMPARE(QColor(shot.pixel(430, 360)).red(), 255);
}

// Supplies a main() with a QApplication, which widgets require. The moc file is included after it
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_frmAbout)
#include "tst_frmabout.moc"
