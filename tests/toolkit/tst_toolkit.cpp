// SPDX-License-Identifier: MIT
// The thin layer over Qt Widgets: twips, fonts, and the real dialogs behind the prompts.
#include "language/Language.h"
#include "toolkit/Controls.h"
#include "toolkit/LongText.h"
#include "toolkit/Look.h"
#include "toolkit/Placement.h"
#include "toolkit/PlainText.h"
#include "toolkit/QtPrompts.h"
#include "toolkit/ScreenFit.h"
#include "toolkit/TextBox.h"
#include "toolkit/Twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#ifdef ORVIK_HAVE_PRINT
#include <QPrintDialog>
#include <QPrinter>
#endif
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTranslator>

#include <functional>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

// Answers the next modal dialog from the event loop that the dialog itself runs: polls with a
// zero-delay timer until the dialog is up, then hands it to answer. done tells the test that
// the answer was given.
void AnswerNextDialog(std::function<void(QWidget *)> answer, bool &done)
{
    // Owned by the application and not by the caller's stack: the timer has to outlive this
    // function, which returns before any dialog exists.
    auto *timer = new QTimer(qApp);
    timer->setInterval(0);
    // done is held by reference, so the caller's variable must live until the dialog has closed.
    // Naming the timer as context ends the connection together with it.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer = std::move(answer), &done] {
        // Null until the prompt has started its modal loop. Those ticks do nothing and the next
        // one looks again.
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        // Stopped before the answer is given: events handled while the answer runs could otherwise
        // fire the timer again and answer twice. The deletion is deferred because this lambda runs
        // from the timer's own signal.
        timer->stop();
        timer->deleteLater();
        answer(dialog);
        // Set only after answer returns. The dialog's loop cannot return to the prompt's caller
        // before this slot has ended, so a test that finds done false knows that its dialog never
        // came up.
        done = true;
    });
    // A zero interval fires only when an event loop runs, so the call belongs before the prompt
    // that blocks. Placed after it, nobody would close the dialog and the test would hang.
    timer->start();
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data fills the table for
// the slot of the same name, which then runs once for each row. The prompt tests share a pattern:
// AnswerNextDialog is armed first, the blocking prompt is called, and what the answer saw is
// compared after the prompt has returned.
class tst_Toolkit : public QObject
{
    Q_OBJECT

private slots:
    void twips_data();
    void twips();
    void screenTwips();
    void adjacentRectsTouch();
    void fontsFallBack();
    void boxTextKeepsLineEnds();
    void cutLong_data();
    void cutLong();
    void keptText_data();
    void keptText();
    void frameCaptionOnItsBorder_data();
    void frameCaptionOnItsBorder();

    void inputBox_data();
    void inputBox();
    void yesNo_data();
    void yesNo();
    void fileDialog();
    void saveDialogGivesTheEnding_data();
    void saveDialogGivesTheEnding();
#ifdef ORVIK_HAVE_PRINT
    void printDialog();
#endif
    void errorMessage();
    void qtSpeaksRussian_data();
    void qtSpeaksRussian();
    void dialogsShowTextAsWritten_data();
    void dialogsShowTextAsWritten();
    void plainTexts_data();
    void plainTexts();
    void mnemonics_data();
    void mnemonics();
    void placeBeside_data();
    void placeBeside();
    void fittedSize_data();
    void fittedSize();
    void fitToRoom();
    void keepAbove();
    void redFaceShowsTheFocus();
};

// Pixels are twips divided by twips per pixel, rounded to the nearest: 3075 / 12 = 256.25 gives
// 256, while 3075 / 10 = 307.5 gives 308.
void tst_Toolkit::twips_data()
{
    // The types must match both the values streamed into the rows and the QFETCH calls exactly.
    // That is why the literals carry an f: a plain 15.0 is a double and Qt Test rejects it for a
    // float column.
    QTest::addColumn<float>("twips");
    QTest::addColumn<float>("perPixel");
    QTest::addColumn<int>("pixels");

    QTest::newRow("window width at 96 dpi") << 10110.0f << 15.0f << 674;
    QTest::newRow("frame at 96 dpi") << 3075.0f << 15.0f << 205;
    QTest::newRow("rounds up at a half") << 7.5f << 15.0f << 1;
    QTest::newRow("rounds down below a half") << 7.0f << 15.0f << 0;
    QTest::newRow("negative left edge") << -60.0f << 15.0f << -4;
    QTest::newRow("frame at 120 dpi") << 3075.0f << 12.0f << 256;
    QTest::newRow("frame at 144 dpi") << 3075.0f << 10.0f << 308;
}

void tst_Toolkit::twips()
{
    QFETCH(float, twips);
    QFETCH(float, perPixel);
    QFETCH(int, pixels);
    // Both axes get the same scale here, so one expected number serves for the horizontal and the
    // vertical conversion.
    QCOMPARE(TwipsToPixelsX(twips, { perPixel, perPixel }), pixels);
    QCOMPARE(TwipsToPixelsY(twips, { perPixel, perPixel }), pixels);
}

void tst_Toolkit::screenTwips()
{
    // The offscreen screen has 96 logical dots per inch.
    const TwipsPerPixel scale = ScreenTwips(QGuiApplication::primaryScreen());
    // An inch has 1440 twips, and 1440 / 96 = 15.
    QCOMPARE(scale.x, 15.0f);
    QCOMPARE(scale.y, 15.0f);
    // Without a screen the scale must still be usable as a divisor: it falls back to that of 96
    // dots per inch.
    QCOMPARE(ScreenTwips(static_cast<const QScreen *>(nullptr)).y, 15.0f);
}

void tst_Toolkit::adjacentRectsTouch()
{
    // Controls designed edge to edge stay edge to edge whatever the rounding of each edge.
    const TwipsPerPixel scale { 12.0f, 12.0f };
    // The first rectangle ends at 1320 + 315 = 1635 twips, exactly where the second begins. At 12
    // twips per pixel that edge is 136.25, so both have to round it to the same pixel row.
    const QRect first = TwipsRect(120, 1320, 9855, 315, scale);
    const QRect second = TwipsRect(120, 1635, 9855, 315, scale);
    // QRect::bottom() and right() name the last pixel inside the rectangle, hence the + 1 to get
    // the edge itself.
    QCOMPARE(first.bottom() + 1, second.top());
    QCOMPARE(first.left(), 10);
    QCOMPARE(first.right() + 1, 831); // 9975 / 12 = 831.25
}

void tst_Toolkit::fontsFallBack()
{
    // The family asked for stays first in the list, with substitutes after it, so a machine that
    // has the real font uses it.
    const QFont font = DesignFont(u"Arial"_s, 9.75, true);
    QCOMPARE(font.families().front(), u"Arial"_s);
    QVERIFY(font.families().contains(u"Liberation Sans"_s));
    QCOMPARE(font.pointSizeF(), 9.75);
    QVERIFY(font.bold());
    // Whatever stands in for Arial here is one of its metric-compatible faces.
    const QString resolved = QFontInfo(font).family();
    QVERIFY2(QStringList({ u"Arial"_s, u"Liberation Sans"_s, u"Arimo"_s }).contains(resolved),
             qPrintable(resolved));
    // The flag after bold is underline. This row leaves bold off, so the two cannot be mistaken
    // for each other.
    QVERIFY(DesignFont(u"MS Sans Serif"_s, 8.25, false, true).underline());
}

void tst_Toolkit::boxTextKeepsLineEnds()
{
    QPlainTextEdit box;
    // QPlainTextEdit keeps lines as blocks, and its plain text comes back with bare line feeds and
    // with no-break spaces turned into ordinary ones. The sample holds CR LF, an empty line and
    // U+00A0, so a reader that just took toPlainText() would fail the round trip.
    const QString text = u"Выводы: \r\n 1. a\u00A0b\r\n\r\nЗначение цели:  0"_s;
    SetBoxText(&box, text);
    // Four lines, the empty one included: a CR LF must make one block and not two.
    QCOMPARE(box.document()->blockCount(), 4);
    QCOMPARE(BoxText(&box), text);
    SetBoxText(&box, QString());
    QCOMPARE(BoxText(&box), QString());
}

void tst_Toolkit::cutLong_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    // The limit counts UTF-16 units in one line, not in the whole text. A line of n units stays as
    // it is; one of n + 1 keeps its first n - 1 and gets the mark in place of the rest.
    const qsizetype n = LongTextCut;
    const QString a(n, u'а');
    const QString b(n + 1, u'б');
    const QString cutB = QString(n - 1, u'б') + CutMark;
    QTest::newRow("short") << u"правило"_s << u"правило"_s;
    QTest::newRow("exactly the cut") << a << a;
    QTest::newRow("one more") << b << cutB;
    // Longer than the limit in total, yet neither line is, so nothing is cut.
    QTest::newRow("many short lines") << QString(a + u"\r\n"_s + a) << QString(a + u"\r\n"_s + a);
    // The two kinds of line end are mixed on purpose: each must come through as it was, with the
    // long lines around it cut separately.
    QTest::newRow("each line on its own") << QString(b + u"\r\n"_s + u"x"_s + u"\n"_s + b)
                                          << QString(cutB + u"\r\n"_s + u"x"_s + u"\n"_s + cutB);
    // A message quoting a long text keeps what it says after the quote.
    QTest::newRow("quoted in a message")
        << QString(u"Правило «"_s + b + u"» не выводится: укажите «нет»."_s)
        << QString(u"Правило «"_s + cutB + u"» не выводится: укажите «нет»."_s);
    // The pair takes the units n - 2 and n - 1, counted from zero. Keeping the usual n - 1 units
    // would leave its first half alone before the mark, so the cut steps back by one more.
    QTest::newRow("no half of a surrogate pair") << QString(QString(n - 2, u'а') + u"😀"_s + u"бб"_s)
                                                 << QString(QString(n - 2, u'а') + CutMark);
    // CR LF is two breaks around an empty stretch: a cut never falls between them.
    QTest::newRow("line ends stay whole")
        << QString(b + u"\r\n"_s + b) << QString(cutB + u"\r\n"_s + cutB);
}

void tst_Toolkit::cutLong()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(CutLong(text), shown);
    // IsLong must agree with CutLong in every row: it is true exactly when cutting changes the
    // text.
    QCOMPARE(IsLong(text), shown != text);
    // A cut text is within the limit itself, so cutting it a second time changes nothing.
    QVERIFY(!IsLong(CutLong(text)));
    // Nothing is copied when nothing is cut.
    if (shown == text)
        QCOMPARE(CutLong(text).constData(), text.constData());
}

void tst_Toolkit::keptText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::function<void(QWidget *)>>("edit");
    QTest::addColumn<QString>("kept");

    // One unit line of exactly the limit plus a tail of five letters. The boxes therefore show
    // LongTextCut - 1 letters and the mark, while the last letter of head and the whole tail are
    // out of sight.
    const QString head(LongTextCut, u'г');
    const QString text = head + u"хвост"_s;
    const auto none = [](QWidget *) {};
    // Builds an edit that goes to one end of the text and presses one key there. In a
    // QPlainTextEdit Home and End alone move within the line, so Ctrl is added to reach the ends
    // of the whole text; a QLineEdit has just one line.
    const auto key = [](Qt::Key key, bool atEnd) {
        return [key, atEnd](QWidget *box) {
            box->setFocus();
            QTest::keyClick(box, atEnd ? Qt::Key_End : Qt::Key_Home,
                            qobject_cast<QPlainTextEdit *>(box) ? Qt::ControlModifier
                                                                : Qt::NoModifier);
            QTest::keyClick(box, key);
        };
    };
    // std::function is spelled out because the column holds that very type; a bare lambda streamed
    // into the row would not match it.
    QTest::newRow("short, as it is") << u"коротко"_s << std::function(none) << u"коротко"_s;
    QTest::newRow("long, unchanged") << text << std::function(none) << text;
    QTest::newRow("typed at the start")
        << text << std::function(key(Qt::Key_X, false)) << QString(u"x"_s + text);
    // The mark stands for the hidden rest, so what is typed behind it comes after the whole text
    // and not after the visible part.
    QTest::newRow("typed after the «…»")
        << text << std::function(key(Qt::Key_X, true)) << QString(text + u"x"_s);
    // Deleting the mark deletes what it stands for: the visible LongTextCut - 1 letters are all
    // that is left.
    QTest::newRow("«…» deleted") << text << std::function(key(Qt::Key_Backspace, true))
                                 << head.left(LongTextCut - 1);
}

// The editor's boxes: a long text shows cut and comes back whole, around what was typed.
void tst_Toolkit::keptText()
{
    QFETCH(QString, text);
    QFETCH(std::function<void(QWidget *)>, edit);
    QFETCH(QString, kept);

    // Both kinds of box go through the same rows in one window, since each has its own way of
    // reading and writing text.
    QWidget window;
    auto *line = new QLineEdit(&window);
    auto *box = new QPlainTextEdit(&window);
    window.show();
    // The edits send real key presses and set the focus, so the window has to be on the screen
    // before they run.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    SetKeptText(line, text);
    SetKeptText(box, text);
    // What is visible is the cut text; the whole one must be kept apart from the widget's own
    // contents.
    QCOMPARE(line->text(), CutLong(text));
    QCOMPARE(BoxText(box), CutLong(text));
    edit(line);
    edit(box);
    QCOMPARE(KeptText(line), kept);
    QCOMPARE(KeptText(box), kept);

    // Set by other means, a box reads back as it shows, whatever it held before.
    line->setText(u"другое"_s);
    // Set through SetBoxText and not SetKeptText, so the long text remembered earlier must no
    // longer be joined to what the box shows.
    SetBoxText(box, u"другое"_s);
    QCOMPARE(KeptText(line), u"другое"_s);
    QCOMPARE(KeptText(box), u"другое"_s);
}

void tst_Toolkit::frameCaptionOnItsBorder_data()
{
    QTest::addColumn<float>("left"); // of the frame in its window, in twips

    QTest::newRow("at the window's edge") << 0.0f;
    // The main window's command-line frame: its caption used to lose its first letter.
    QTest::newRow("left of the window") << -60.0f;
}

void tst_Toolkit::frameCaptionOnItsBorder()
{
    QFETCH(float, left);
    QWidget window;
    // At 15 twips per pixel the frame is 10095 / 15 = 673 pixels wide, and a left of -60 puts its
    // edge 4 pixels outside the window.
    QGroupBox *frame
        = MakeFrame(&window, u"fr_1"_s, u"Командная строка"_s, left, 0, 10095, 975, {});
    window.resize(700, 100);

    // QGroupBox::initStyleOption() is protected, so the option is filled by hand. The style
    // computes the rectangles from it: text, alignment, line width and subcontrols have to be set
    // as the frame would set them.
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.textAlignment = frame->alignment();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QStyle *style = frame->style();
    const QRect caption
        = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
    const QRect border
        = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, frame);
    // Above the frame, flush with its left edge, under Qt's usual style.
    QVERIFY2(border.top() > caption.top() && border.top() < caption.bottom(),
             qPrintable(u"border at %1, caption %2 to %3"_s.arg(border.top())
                            .arg(caption.top())
                            .arg(caption.bottom())));
    // The caption starts a little way in from the border's corner, so a piece of the border line
    // remains visible before it.
    QVERIFY(caption.left() - border.left() >= 6);
    // Measured in the window's coordinates. With the frame at -4 pixels the caption needs an inset
    // of at least 6 within the frame to start at 2, where its first letter is whole.
    QVERIFY(frame->mapToParent(caption.topLeft()).x() >= 2);
    // A label rectangle narrower than the title would clip its end.
    QVERIFY(caption.width() >= frame->fontMetrics().horizontalAdvance(frame->title()));
}

void tst_Toolkit::inputBox_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("confirm");
    // An empty entry means that nothing is typed and the proposed text is left alone.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<QString>("result");

    QTest::newRow("proposed text confirmed")
        << u"Новая ЭС"_s << true << QString() << u"Новая ЭС"_s << u"ЭС1"_s;
    QTest::newRow("typed text confirmed")
        << u"Новая ЭС"_s << true << u"car"_s << u"Новая ЭС"_s << u"car"_s;
    // Text is typed before Esc on purpose: cancelling must drop it, and the proposed name as well.
    QTest::newRow("cancelled gives empty")
        << u"Новая ЭС"_s << false << u"car"_s << u"Новая ЭС"_s << QString();
    QTest::newRow("no title: the program's")
        << QString() << true << QString() << u"Orvik"_s << u"ЭС1"_s;
}

void tst_Toolkit::inputBox()
{
    QFETCH(QString, title);
    QFETCH(bool, confirm);
    QFETCH(QString, typed);
    QFETCH(QString, shownTitle);
    QFETCH(QString, result);

    QString seenTitle;
    QString seenPrompt;
    QString seenProposed;
    bool done = false;
    // The lambda only records what it sees and leaves the comparisons for later, when askText has
    // returned. The variables it writes are declared above so that they outlive the dialog.
    AnswerNextDialog(
        [&](QWidget *widget) {
            auto *dialog = qobject_cast<QInputDialog *>(widget);
            QVERIFY(dialog);
            seenTitle = dialog->windowTitle();
            seenPrompt = dialog->labelText();
            seenProposed = dialog->textValue();
            if (!typed.isEmpty()) {
                auto *edit = dialog->findChild<QLineEdit *>();
                // Without the selection the keys would add to the proposed text and not replace
                // it.
                edit->selectAll();
                QTest::keyClicks(edit, typed);
            }
            QTest::keyClick(dialog, confirm ? Qt::Key_Return : Qt::Key_Escape);
        },
        done);
    QtPrompts prompts;
    const QString answer
        = prompts.askText(nullptr, u"Введите имя новой экспертной системы"_s, title, u"ЭС1"_s);
    // Checked before the rest: if no dialog was answered, the seen values are still empty and
    // comparing them would only mislead.
    QVERIFY(done);
    QCOMPARE(answer, result);
    QCOMPARE(seenTitle, shownTitle);
    QCOMPARE(seenPrompt, u"Введите имя новой экспертной системы"_s);
    QCOMPARE(seenProposed, u"ЭС1"_s);
}

void tst_Toolkit::yesNo_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("result");

    // For Y and N the test clicks the button itself, so these rows do not depend on the letters
    // that a translation underlines. Enter and Esc are sent as real keys.
    QTest::newRow("Y") << int(Qt::Key_Y) << true;
    QTest::newRow("N") << int(Qt::Key_N) << false;
    // Replacing a file is the question asked: Enter alone must not confirm it.
    QTest::newRow("Enter takes No") << int(Qt::Key_Return) << false;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << false;
}

void tst_Toolkit::yesNo()
{
    QFETCH(int, key);
    QFETCH(bool, result);

    // Starts as a value that the box must not have, so an icon never read cannot pass for the
    // right one.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool done = false;
    AnswerNextDialog(
        [&](QWidget *widget) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            QVERIFY(box);
            icon = box->icon();
            buttons = box->standardButtons();
            QAbstractButton *button = nullptr;
            // Only the Y and N rows find a button here. For the others it stays null and the key
            // goes to the box, where Enter presses the default button and Esc the rejecting one.
            if (key == Qt::Key_Y)
                button = box->button(QMessageBox::Yes);
            if (key == Qt::Key_N)
                button = box->button(QMessageBox::No);
            if (button)
                button->click();
            else
                QTest::keyClick(box, Qt::Key(key));
        },
        done);
    QtPrompts prompts;
    const bool answer = prompts.askYesNo(nullptr, u"Заменить?"_s, u"Новая ЭС"_s);
    QVERIFY(done);
    QCOMPARE(answer, result);
    QCOMPARE(icon, QMessageBox::Question);
    // Exactly these two: a further Cancel would give the prompt a third outcome that its bool
    // cannot tell.
    QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No);
}

void tst_Toolkit::fileDialog()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString seenFolder;
    QStringList seenFilters;
    bool done = false;
    AnswerNextDialog(
        [&](QWidget *widget) {
            auto *dialog = qobject_cast<QFileDialog *>(widget);
            QVERIFY(dialog);
            seenFolder = dialog->directory().absolutePath();
            seenFilters = dialog->nameFilters();
            // A rejected dialog must give an empty string, not the folder it was showing.
            dialog->reject();
        },
        done);
    QtPrompts prompts;
    const QString chosen = prompts.chooseFile(nullptr, folder.path(), u"*.exs"_s);
    QVERIFY(done);
    QCOMPARE(chosen, QString());
    // Both sides go through QDir::absolutePath(), so a difference in the way the path is written
    // does not fail the test.
    QCOMPARE(seenFolder, QDir(folder.path()).absolutePath());
    QCOMPARE(seenFilters, QStringList { u"*.exs"_s });
}

void tst_Toolkit::saveDialogGivesTheEnding_data()
{
    // An index into the ";;"-separated filter of the test: 0 is PDF, 1 is HTML.
    QTest::addColumn<int>("type"); // the entry chosen in the dialog's list of types
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("first type, no ending") << 0 << u"отчёт"_s << u"отчёт.pdf"_s;
    // The HTML entry lists two patterns, *.html and *.htm; the first of them supplies the ending.
    QTest::newRow("second type, no ending") << 1 << u"отчёт"_s << u"отчёт.html"_s;
    // PDF is the chosen type and the name still keeps .htm: an ending is added only where there is
    // none.
    QTest::newRow("an ending typed stays") << 0 << u"отчёт.htm"_s << u"отчёт.htm"_s;
}

void tst_Toolkit::saveDialogGivesTheEnding()
{
    QFETCH(int, type);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString filter = u"PDF (*.pdf);;HTML (*.html *.htm)"_s;
    bool done = false;
    AnswerNextDialog(
        [&](QWidget *widget) {
            auto *dialog = qobject_cast<QFileDialog *>(widget);
            QVERIFY(dialog);
            // The dialog recognises an entry by its full text, patterns included, so it is cut out
            // of the very string passed to the prompt.
            dialog->selectNameFilter(filter.split(u";;"_s).at(type));
            dialog->selectFile(typed);
            // QFileDialog::accept() is protected and cannot be called here directly. Through the
            // base class's public slot the virtual call still reaches it, and with it the dialog's
            // own handling of the file name.
            QMetaObject::invokeMethod(dialog, &QDialog::accept);
        },
        done);
    QtPrompts prompts;
    // The proposed x.pdf only sets the folder and a first name; the name selected in the dialog
    // must replace it entirely.
    const QString path = prompts.chooseSaveFile(nullptr, folder.filePath(u"x.pdf"_s), filter);
    QVERIFY(done);
    // Compared with a full path in the temporary folder: the prompt returns more than the bare
    // name.
    QCOMPARE(path, folder.filePath(chosen));
}

#ifdef ORVIK_HAVE_PRINT
void tst_Toolkit::printDialog()
{
    // Qt's print dialog on the printer given; Esc prints nothing.
    QPrinter printer;
    bool done = false;
    bool onThePrinter = false;
    AnswerNextDialog(
        [&](QWidget *widget) {
            auto *dialog = qobject_cast<QPrintDialog *>(widget);
            QVERIFY(dialog);
            // Addresses are compared, not settings: the dialog must work on the caller's own
            // printer, as changes made to another one would be lost.
            onThePrinter = dialog->printer() == &printer;
            QTest::keyClick(dialog, Qt::Key_Escape);
        },
        done);
    QtPrompts prompts;
    // The result says whether to print, so Esc has to give false.
    QVERIFY(!prompts.choosePrinter(nullptr, printer));
    QVERIFY(done);
    QVERIFY(onThePrinter);
}
#endif

void tst_Toolkit::errorMessage()
{
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool done = false;
    AnswerNextDialog(
        [&](QWidget *widget) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            QVERIFY(box);
            text = box->text();
            icon = box->icon();
            // Enter is enough to close the box, and showError returns nothing, so the text and
            // icon are all there is to compare.
            QTest::keyClick(box, Qt::Key_Return);
        },
        done);
    QtPrompts prompts;
    prompts.showError(nullptr, u"Не удалось открыть файл «x.exs»."_s, QString());
    QVERIFY(done);
    QCOMPARE(text, u"Не удалось открыть файл «x.exs»."_s);
    QCOMPARE(icon, QMessageBox::Warning);
}

void tst_Toolkit::qtSpeaksRussian_data()
{
    QTest::addColumn<QString>("widget");
    // Texts are given as the widgets hold them: "&" marks the mnemonic, and a menu entry carries
    // its shortcut after a tab.
    QTest::addColumn<QStringList>("texts"); // each shown somewhere on it

    // They all used to speak English: OK/Cancel, Yes/No, «File not found. Please verify…».
    QTest::newRow("input box") << u"input box"_s << QStringList { u"Отмена"_s };
    QTest::newRow("question") << u"question"_s << QStringList { u"&Да"_s, u"&Нет"_s };
    QTest::newRow("file dialog") << u"file dialog"_s
                                 << QStringList { u"&Имя файла:"_s, u"Типы файлов:"_s };
    QTest::newRow("context menu of a line")
        << u"line"_s << QStringList { u"&Копировать\tCtrl+C"_s, u"В&ставить\tCtrl+V"_s };
    QTest::newRow("context menu of a text box")
        << u"text box"_s << QStringList { u"&Копировать\tCtrl+C"_s, u"Выделить всё\tCtrl+A"_s };
}

void tst_Toolkit::qtSpeaksRussian()
{
    QFETCH(QString, widget);
    QFETCH(QStringList, texts);

    // Installed before any widget is made, because Qt's widgets look up most of their texts when
    // they are built.
    QVERIFY2(InstallQtTexts(*qApp, Language::Russian),
             "qtbase_ru.qm: is qt6-translations-l10n installed?");
    // Taken out again at the end, so the other tests see Qt as it comes.
    const auto restore = qScopeGuard([] {
        // The guard also runs when a QVERIFY leaves the function early. It finds the translators
        // as children of the application, and each is taken out of use before it is deleted.
        for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    });

    QStringList shown;
    const auto buttons = [&shown](const QWidget &w) {
        for (const QAbstractButton *button : w.findChildren<QAbstractButton *>())
            shown << button->text();
    };
    // createStandardContextMenu() hands the menu to its caller, so it is deleted here once its
    // texts have been copied.
    const auto menu = [&shown](QMenu *m) {
        for (const QAction *action : m->actions())
            shown << action->text();
        delete m;
    };
    if (widget == u"input box"_s || widget == u"question"_s) {
        // The real boxes of the prompts, answered as soon as they are up.
        bool done = false;
        AnswerNextDialog(
            [&](QWidget *dialog) {
                buttons(*dialog);
                // Esc closes both kinds of box, and what they return does not matter to this test.
                QTest::keyClick(dialog, Qt::Key_Escape);
            },
            done);
        QtPrompts prompts;
        if (widget == u"input box"_s)
            prompts.askText(nullptr, u"?"_s, {}, {});
        else
            prompts.askYesNo(nullptr, u"?"_s, {});
        QVERIFY(done);
    } else if (widget == u"file dialog"_s) {
        QFileDialog dialog;
        // A native dialog would bring its own texts and have no QLabel children to read. With Qt's
        // own the labels exist without the dialog being shown.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            shown << label->text();
    } else if (widget == u"line"_s) {
        // An empty line will do: entries that cannot be used now are disabled but still listed
        // with their texts.
        QLineEdit line;
        menu(line.createStandardContextMenu());
    } else {
        QPlainTextEdit box(u"x"_s);
        menu(box.createStandardContextMenu());
    }
    // On failure the message lists everything that was found, which shows at once whether the
    // translation is missing or just worded differently.
    for (const QString &text : texts)
        QVERIFY2(shown.contains(text), qPrintable(shown.join(u" | "_s)));
}

void tst_Toolkit::dialogsShowTextAsWritten_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("error") << u"error"_s;
    QTest::newRow("question") << u"question"_s;
    QTest::newRow("input box") << u"input box"_s;
}

// A load error quoting a count field of <img src="/dev/zero"> made the message box read
// /dev/zero as a picture until the memory ran out.
void tst_Toolkit::dialogsShowTextAsWritten()
{
    QFETCH(QString, dialog);
    // Carries both a picture and bold text within an ordinary message, as a damaged file might
    // quote them. The picture's name is a harmless one.
    const QString text
        = u"Строка 3: ожидалось число, а стоит «<img src=\"missing.png\"> <b>x</b>»."_s;

    QStringList formats; // of every label that shows the text
    bool done = false;
    AnswerNextDialog(
        [&](QWidget *box) {
            // Only labels whose text equals the message count. A message that was escaped or
            // altered on the way gives an empty list, which fails the comparison just as markup
            // does.
            for (const QLabel *label : box->findChildren<QLabel *>()) {
                if (label->text() == text)
                    formats << (label->textFormat() == Qt::PlainText ? u"plain"_s : u"markup"_s);
            }
            QTest::keyClick(box, Qt::Key_Escape);
        },
        done);
    QtPrompts prompts;
    if (dialog == u"error"_s)
        prompts.showError(nullptr, text, {});
    else if (dialog == u"question"_s)
        prompts.askYesNo(nullptr, text, {});
    else
        prompts.askText(nullptr, text, {}, {});
    QVERIFY(done);
    // One entry: the message appears on a single label, and that label has the plain format set
    // and does not leave Qt to guess.
    QCOMPARE(formats, QStringList { u"plain"_s });
}

void tst_Toolkit::plainTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("ordinary") << u"Правило «Р1»: родитель «нет»"_s;
    QTest::newRow("a picture") << u"<img src=\"/dev/zero\">"_s;
    QTest::newRow("markup after words") << u"Ошибка: правило «<b>жирное</b>»"_s;
    QTest::newRow("an entity") << u"a &lt; b & c"_s;
    // HTML folds runs of blanks and line breaks into one blank, so the escaped form has to
    // preserve the double blank, the new line and its indent.
    QTest::newRow("blanks and lines") << u"<i>a</i>  b\n  c"_s;
    // In a window title Qt replaces "[*]" by the modified mark and reads a doubled one as a
    // literal, so an odd and an even number of them need different care. The "&" is the one that
    // matters to button captions.
    QTest::newRow("modified mark and ampersand") << u"R&D [*] [*][*]"_s;
}

void tst_Toolkit::plainTexts()
{
    QFETCH(QString, text);

    // A tooltip shows the letters given, whatever Qt takes it for, and never a picture.
    const QString tip = PlainToolTip(text);
    // Qt chooses between plain text and markup for a tooltip by this same test. A tip it takes for
    // plain must be the text unchanged, since escapes would then be visible; otherwise the tip is
    // rendered as HTML and the letters that come out are compared.
    if (!Qt::mightBeRichText(text)) {
        QCOMPARE(tip, text);
    } else {
        QTextDocument shown;
        shown.setHtml(tip);
        QCOMPARE(shown.toPlainText(), text);
    }

    // A window's caption shows its text whole, "[*]" included.
    QWidget window;
    window.setWindowTitle(PlainWindowTitle(text));
    // Creates the native window; until then windowHandle() is null. The title is read from there
    // because windowTitle() would return the string as set, not as displayed.
    window.winId();
    QCOMPARE(window.windowHandle()->title(), text);

    // A button's caption shows its "&" and takes no shortcut from it.
    QPushButton button;
    button.setText(PlainCaption(text));
    // Removing the mnemonics from the escaped caption must give the text back, so the two
    // functions are checked against each other.
    QCOMPARE(WithoutMnemonic(button.text()), text);
    QVERIFY(QKeySequence::mnemonic(button.text()).isEmpty());
}

void tst_Toolkit::mnemonics_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("key");

    // clang-format off
    QTest::newRow("first letter")   << u"&Файл"_s << u"Файл"_s << u"Alt+Ф"_s;
    QTest::newRow("inside")         << u"Про&консультироваться"_s << u"Проконсультироваться"_s << u"Alt+К"_s;
    // A doubled ampersand is shown as one and gives no key.
    QTest::newRow("ampersand")      << u"R&&D"_s << u"R&D"_s << QString();
    // The doubled one is passed over and the key comes from the single one after it.
    QTest::newRow("both")           << u"R&&D &Да"_s << u"R&D Да"_s << u"Alt+Д"_s;
    QTest::newRow("none")           << u"Выход..."_s << u"Выход..."_s << QString();
    // With no letter behind it the ampersand marks nothing, so it stays visible.
    QTest::newRow("at the end")     << u"a&"_s << u"a&"_s << QString();
    // clang-format on
}

void tst_Toolkit::mnemonics()
{
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    QFETCH(QString, key);
    QCOMPARE(WithoutMnemonic(caption), shown);
    // This is Qt's own reading of the caption. It is checked next to WithoutMnemonic so that the
    // text shown and the key Qt assigns follow the same rules.
    QCOMPARE(QKeySequence::mnemonic(caption).toString(), key);
}

using Rects = QList<QRect>;

void tst_Toolkit::placeBeside_data()
{
    // The available area of the screen, the main window's frame, the frames already open, the size
    // of the new frame, and the top left corner expected for it.
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("main");
    QTest::addColumn<Rects>("open");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QPoint>("at");

    const QRect hd(0, 0, 1920, 1080);
    const QSize window(730, 640);
    // The windows used to open where the window system put them: over the main window and over
    // each other.
    // clang-format off
    QTest::newRow("room on the right")
        << hd << QRect(100, 100, 676, 505) << Rects {} << window << QPoint(776, 100);
    // Beside the first window there is no room, as 1506 + 730 = 2236 is over 1920. Under it there
    // is: 100 + 640 = 740, and 740 + 560 = 1300 fits in 1440.
    QTest::newRow("the next below the first")
        << QRect(0, 0, 1920, 1440) << QRect(100, 100, 676, 505) << Rects { { 776, 100, 730, 640 } }
        << QSize(730, 560) << QPoint(776, 740);
    // Here the height decides: 640 + 640 = 1280 is over 1080, while 1406 + 730 = 2136 fits in
    // 2560.
    QTest::newRow("the next right of the first")
        << QRect(0, 0, 2560, 1080) << QRect(0, 0, 676, 505) << Rects { { 676, 0, 730, 640 } }
        << window << QPoint(1406, 0);
    // The right side would need 1876 + 730. On the left, 1200 - 730 = 470 is still on the screen.
    QTest::newRow("left when the right is full")
        << hd << QRect(1200, 100, 676, 505) << Rects {} << window << QPoint(470, 100);
    // Right needs 850 + 730 of 1024 and left would start at 174 - 730, below zero. Under the main
    // window 400 + 600 = 1000 fits in 1080.
    QTest::newRow("below when neither side has room")
        << QRect(0, 0, 1024, 1080) << QRect(174, 0, 676, 400) << Rects {} << QSize(730, 600)
        << QPoint(174, 400);
    // At the main window's top it would end at 600 + 640 = 1240, so the top moves up to 1080 - 640
    // = 440.
    QTest::newRow("moved up to stay on the screen")
        << hd << QRect(100, 600, 676, 400) << Rects {} << window << QPoint(776, 440);
    // The screen starts at x = 1920, so its right end is 3200 and not 1280: 2676 + 500 = 3176
    // fits. Code that took the width for the right edge would fail here.
    QTest::newRow("on a second screen")
        << QRect(1920, 0, 1280, 720) << QRect(2000, 50, 676, 505) << Rects {} << QSize(500, 400)
        << QPoint(2676, 50);
    // A main window in the middle of the screen, as many window systems put it.
    QTest::newRow("no room: as far beside as the screen goes")
        << hd << QRect(622, 292, 676, 505) << Rects {} << window << QPoint(1190, 292);
    // The place is taken, so the next frame goes one step of 24 lower, to 292 + 24 = 316.
    QTest::newRow("no room: the next cascaded down")
        << hd << QRect(622, 292, 676, 505) << Rects { { 1190, 292, 730, 640 } } << window
        << QPoint(1190, 316);
    QTest::newRow("no room: further down")
        << hd << QRect(622, 292, 676, 505)
        << Rects { { 1190, 292, 730, 640 }, { 1190, 316, 730, 640 } } << window << QPoint(1190, 340);
    // The other frame starts at a different x, but its top edge runs across the wanted place.
    // Comparing corners alone would miss that and cover its title bar.
    QTest::newRow("no room: clear of the other's title bar")
        << hd << QRect(622, 292, 676, 505) << Rects { { 1150, 292, 770, 640 } } << window
        << QPoint(1190, 316);
    // 150 %: the windows cascade from the top of the screen, the higher ones under the lower.
    QTest::newRow("no room, a low screen: from its top")
        << QRect(0, 0, 1280, 720) << QRect(302, 122, 676, 505) << Rects {} << QSize(764, 534)
        << QPoint(516, 0);
    // One step down from the top: 24 + 618 = 642 stays within 720.
    QTest::newRow("no room, a low screen: the next under it")
        << QRect(0, 0, 1280, 720) << QRect(302, 122, 676, 505) << Rects { { 516, 0, 764, 534 } }
        << QSize(764, 618) << QPoint(516, 24);
    // The frame is as high as the screen, so y can only be 0 and x alone can vary. From the
    // rightmost place, 960 - 738 = 222, three steps of 24 to the left lead to 150, which is 32
    // away from the nearer of the two others.
    QTest::newRow("about as large as the screen: the farthest from the others")
        << QRect(0, 0, 960, 540) << QRect(0, 0, 678, 475)
        << Rects { { 196, 0, 764, 524 }, { 182, 0, 778, 540 } } << QSize(738, 540)
        << QPoint(150, 0);
    // Higher than the screen by 20: the top is kept at 0 so that the title bar can be reached, and
    // the bottom runs off.
    QTest::newRow("larger than the screen")
        << QRect(0, 0, 960, 540) << QRect(142, 0, 676, 505) << Rects {} << QSize(730, 560)
        << QPoint(230, 0);
    // clang-format on
}

void tst_Toolkit::placeBeside()
{
    QFETCH(QRect, available);
    QFETCH(QRect, main);
    QFETCH(Rects, open);
    QFETCH(QSize, frame);
    QFETCH(QPoint, at);
    // The last argument is the step of the cascade, the height by which a lower window leaves the
    // one above it uncovered.
    QCOMPARE(PlaceBeside(available, main, open, frame, 24), at);
}

void tst_Toolkit::fittedSize_data()
{
    QTest::addColumn<QSize>("designed");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<QSize>("fitted");

    // The windows' bottom bars used to lie off a screen at 200 %, out of reach.
    // clang-format off
    QTest::newRow("fits")                 << QSize(531, 619) << QSize(1916, 1050) << QSize(531, 619);
    QTest::newRow("fits exactly")         << QSize(531, 619) << QSize(531, 619) << QSize(531, 619);
    // Once the height is cut a vertical scroll bar is needed, and the width grows by its 16 so
    // that it covers nothing: 531 + 16 = 547.
    QTest::newRow("too high")             << QSize(531, 619) << QSize(956, 510) << QSize(547, 510);
    // The widened 547 does not fit in 540, so the width stops at the room.
    QTest::newRow("too high, no room for the bar")
                                          << QSize(531, 619) << QSize(540, 510) << QSize(540, 510);
    // The same the other way round: a horizontal bar adds 16 to the height, 300 + 16 = 316.
    QTest::newRow("too wide")             << QSize(760, 300) << QSize(700, 500) << QSize(700, 316);
    QTest::newRow("too wide and too high") << QSize(760, 604) << QSize(700, 500) << QSize(700, 500);
    // Never below one pixel each way, even for a negative room, so the result stays a valid window
    // size.
    QTest::newRow("no room at all")       << QSize(760, 604) << QSize(-5, 0) << QSize(1, 1);
    // clang-format on
}

void tst_Toolkit::fittedSize()
{
    QFETCH(QSize, designed);
    QFETCH(QSize, room);
    QFETCH(QSize, fitted);
    QCOMPARE(FittedSize(designed, room, 16), fitted);
}

void tst_Toolkit::fitToRoom()
{
    // A fixed window of three controls placed in pixels, the last one at the bottom.
    QWidget window;
    // The window's size is fixed, so FitToRoom has to replace the limits themselves; a plain
    // resize would have no effect.
    window.setFixedSize(300, 600);
    auto *top = new QLineEdit(&window);
    top->setObjectName(u"top"_s);
    top->setGeometry(10, 10, 200, 24);
    auto *hidden = new QLineEdit(&window);
    hidden->setObjectName(u"hidden"_s);
    hidden->setGeometry(10, 300, 200, 24);
    // Hidden before the fitting, to see that moving the controls into the area does not bring it
    // up.
    hidden->hide();
    auto *bottom = new QPushButton(u"Закрыть"_s, &window);
    bottom->setObjectName(u"bottom"_s);
    bottom->setGeometry(0, 576, 300, 24);

    // A room that holds the window leaves it as it was.
    FitToRoom(&window, QSize(300, 600), QSize(800, 800));
    QCOMPARE(window.size(), QSize(300, 600));
    QVERIFY(!window.findChild<QScrollArea *>());
    QCOMPARE(bottom->parentWidget(), &window);

    // A lower one shows the layout in a scrolling area: the same places, the same order.
    FitToRoom(&window, QSize(300, 600), QSize(800, 400));
    // Asked of the style, since the width of a scroll bar differs from one style to another.
    const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
    QCOMPARE(window.size(), QSize(300 + bar, 400));
    // The designed size has to be remembered apart from the window's size, which is smaller now; a
    // later fitting starts from it.
    QCOMPARE(DesignedSize(&window), QSize(300, 600));
    auto *area = window.findChild<QScrollArea *>();
    QVERIFY(area);
    QCOMPARE(area->widget()->size(), QSize(300, 600));
    // Relative to the area's content, which has taken the window's place as parent, so the numbers
    // are the same as at first.
    QCOMPARE(bottom->geometry(), QRect(0, 576, 300, 24));
    QVERIFY(area->widget()->isAncestorOf(bottom));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Changing a widget's parent hides it, so the controls that were not hidden must have been
    // shown again after the move.
    QVERIFY(top->isVisible() && bottom->isVisibleTo(&window));
    // The other half of that rule: what the window had hidden stays hidden.
    QVERIFY(hidden->isHidden());
    QVERIFY(bottom->visibleRegion().isEmpty()); // below the area, till it is scrolled to

    // The keyboard goes round as before, and the control it reaches comes into sight.
    top->setFocus();
    // One Tab has to go from top to bottom directly, past the hidden line and without stopping at
    // the scroll area itself.
    QTest::keyClick(top, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), bottom);
    QVERIFY(!bottom->visibleRegion().isEmpty());
    // The button is the last thing in the layout, so bringing it into view means scrolling all the
    // way down.
    QCOMPARE(area->verticalScrollBar()->value(), area->verticalScrollBar()->maximum());

    // Fitting again (another screen) keeps one area.
    FitToRoom(&window, QSize(300, 600), QSize(800, 1000));
    // With room enough the window is back at the designed size, without the extra width for the
    // bar.
    QCOMPARE(window.size(), QSize(300, 600));
    // The area of the first fitting is used again; a second one around it would nest the controls
    // deeper with each change of screen.
    QCOMPARE(window.findChildren<QScrollArea *>().size(), 1);
}

void tst_Toolkit::keepAbove()
{
    // The offscreen platform has no stacking to look at: what is checked is that the windows
    // are asked for, to be raised, each time the owner becomes active, and only then.
    QWidget owner;
    QWidget above;
    int asked = 0;
    KeepAbove(&owner, [&] {
        ++asked;
        // The list holds a null entry on purpose: a window that does not exist at the moment must
        // be skipped.
        return QList<QWidget *> { &above, nullptr };
    });
    owner.show();
    // Activation arrives through the event loop, so the comparison is retried until it holds or
    // its time is up.
    QTRY_COMPARE(QApplication::activeWindow(), &owner);
    QCOMPARE(asked, 1);
    above.show();
    above.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &above);
    // Another window becoming active must not ask for the list; otherwise the owner's windows
    // would be raised at the wrong moment.
    QCOMPARE(asked, 1);
    owner.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &owner);
    QCOMPARE(asked, 2);
    // A click into the active owner raises it over them: they come back over it.
    QTest::mouseClick(owner.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_COMPARE(asked, 3);
}

// The red bars gave no sign of the keyboard's focus: Tab reached them unseen.
void tst_Toolkit::redFaceShowsTheFocus()
{
    QWidget window;
    window.resize(300, 80);
    // Somewhere else for the focus to go: the bar must be seen without it first.
    auto *other = new QPushButton(u"x"_s, &window);
    other->setGeometry(0, 40, 100, 30);
    auto *bar = new QPushButton(u"Закрыть"_s, &window);
    bar->setGeometry(0, 0, 300, 16);
    MakeRedFace(bar);
    window.show();
    // A widget has the keyboard's focus only while its window is active, so grabbing the bar
    // earlier would show it without.
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    // Paints the bar afresh and looks along its top row of pixels only, so that black anywhere
    // else in it does not count.
    const auto blackOnTheEdge = [bar] {
        const QImage shot = bar->grab().toImage();
        for (int x = 0; x < shot.width(); ++x) {
            if (QColor(shot.pixel(x, 0)) == QColor(Qt::black))
                return true;
        }
        return false;
    };
    other->setFocus();
    // The counterpart of the last check: were the edge black at all times, black with the focus
    // would prove nothing.
    QVERIFY(!blackOnTheEdge());
    bar->setFocus();
    QVERIFY(blackOnTheEdge());
}

// Supplies main() with a QApplication, which the widgets need. The generated file is included
// after it because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(tst_Toolkit)
#include "tst_toolkit.moc"
