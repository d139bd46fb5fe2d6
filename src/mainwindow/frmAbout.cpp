// SPDX-License-Identifier: MIT
#include "frmAbout.h"

#include "toolkit/Controls.h"
#include "toolkit/Look.h"
#include "toolkit/ScreenFit.h"
#include "toolkit/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

// Both copies of the description use this font; the white one must cover the black one
// glyph for glyph, one pixel off.
QFont DescriptionFont()
{
    return DesignFont(u"Arial"_s, 8.25, true);
}

void SetTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// A label with a black face and white text, as the title and the version have.
void MakeWhiteOnBlack(QLabel *label)
{
    FillBackground(label, Qt::black);
    SetTextColour(label, Qt::white);
}

QLabel *MakeDescription(QWidget *parent, int index, const QColor &colour)
{
    auto *label = new QLabel(parent);
    label->setObjectName(u"lblDescription"_s);
    label->setProperty("index", index);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(DescriptionFont());
    // No fill of its own: the picture and the other copy show through around the glyphs.
    label->setAutoFillBackground(false);
    SetTextColour(label, colour);
    return label;
}

QString VersionText()
{
    return u"Version "_s + QString::number(ORVIK_VERSION_MAJOR) + u'.'
        + QString::number(ORVIK_VERSION_MINOR) + u'.' + QString::number(ORVIK_VERSION_PATCH);
}

QString DescriptionText()
{
    const QString crlf = u"\r\n"_s;
    // The blanks that open the first sentence and the short one at the end of the paragraph
    // belong to the text.
    return frmAbout::tr(" Данная программа разработана как пример элементарной экспертной системы.")
        + crlf
        + frmAbout::tr(
               "Программа была создана исключительно в образовательных целях. Программа не требует "
               "дополнительной установки. Если у вас возникли проблемы - то оставьте сообщение в "
               "форуме моего сайта.")
        + frmAbout::tr(" Будет время - помогу.") + crlf + crlf + frmAbout::tr("2005 год.");
}

} // namespace

QPointF ShadowTwips(float leftTwips, float topTwips)
{
    float top = topTwips / AboutUnitY;
    top = top + 10.0f;
    float left = leftTwips / AboutUnitX;
    left = left + 10.0f;
    return { left * AboutUnitX, top * AboutUnitY };
}

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmAbout"_s);
    // A fixed dialog border with nothing in the title bar but the caption: no system menu, no
    // close, minimize or maximize button. The only way out is the OK button (or Enter, Esc).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setSizeGripEnabled(false);
    FillBackground(this, LightGrey);

    const TwipsPerPixel scale = ScreenTwips(this);
    setFixedSize(TwipsToPixelsX(8130, scale), TwipsToPixelsY(5730, scale));
    // The designed place is counted from the screen's corner, not centred over the main
    // window as Qt would place a dialog that has a parent.
    const QScreen *where = screen();
    const QPoint origin = where ? where->availableGeometry().topLeft() : QPoint();
    move(origin + QPoint(TwipsToPixelsX(2340, scale), TwipsToPixelsY(1935, scale)));

    // The background picture from the top-left corner, over the grey fill and under every
    // control: a control of its own, so that it goes with them where the window shows them in
    // a scrolling area.
    auto *picture = new QLabel(this);
    picture->setObjectName(u"picture"_s);
    picture->setPixmap(QPixmap(u":/orvik/about.png"_s));
    picture->setGeometry(QRect(QPoint(), picture->pixmap().size()));

    // The controls in the order they are drawn: each one made later lies over the ones
    // before it, so the white copy of the description ends up over the black one.
    auto *cmdOK = new QPushButton(u"OK"_s, this);
    cmdOK->setObjectName(u"cmdOK"_s);
    PlaceTwips(cmdOK, 6360, 5340, 1740, 345, scale);
    MakeRedFace(cmdOK);
    cmdOK->setAutoDefault(true);
    cmdOK->setDefault(true);
    // Enter clicks the default button; Esc rejects the dialog, which closes it the same way.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto *Shape1 = new QFrame(this);
    Shape1->setObjectName(u"Shape1"_s);
    Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape1->setLineWidth(1);
    FillBackground(Shape1, Qt::black);
    // A plain box frame is drawn in the text colour.
    SetTextColour(Shape1, QColor(64, 64, 64));
    PlaceTwips(Shape1, 4440, 0, 135, 5775, scale);

    QLabel *description0 = MakeDescription(this, 0, Qt::black);
    PlaceTwips(description0, 4620, 60, 3405, 5190, scale);

    auto *lblTitle = new QLabel(this);
    lblTitle->setObjectName(u"lblTitle"_s);
    lblTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblTitle->setFont(DesignFont(u"Arial"_s, 12, true));
    MakeWhiteOnBlack(lblTitle);
    PlaceTwips(lblTitle, 60, 0, 4365, 345, scale);

    auto *lblVersion = new QLabel(this);
    lblVersion->setObjectName(u"lblVersion"_s);
    lblVersion->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblVersion->setFont(DesignFont(u"MS Sans Serif"_s, 8.25, false, true));
    MakeWhiteOnBlack(lblVersion);
    PlaceTwips(lblVersion, 60, 360, 4365, 225, scale);

    QLabel *description1 = MakeDescription(this, 1, Qt::white);
    PlaceTwips(description1, 4620, 60, 3405, 5130, scale);

    // Loading: the texts, then the white copy's shift that gives the description its shadow.
    const QString title = QString::fromUtf16(ProgramTitle);
    setWindowTitle(u"About "_s + title);
    lblVersion->setText(VersionText());
    lblTitle->setText(title);
    description0->setText(DescriptionText());
    description1->setText(description0->text());

    const QPointF shadow = ShadowTwips(4620, 60);
    PlaceTwips(description1, float(shadow.x()), float(shadow.y()), 3405, 5130, scale);

    cmdOK->setFocus();
    FitToScreen(this);
}

} // namespace orvik
