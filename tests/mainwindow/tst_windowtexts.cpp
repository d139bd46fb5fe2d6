// SPDX-License-Identifier: MIT
// Every window in Russian and in English: the captions a user reads, whether each caption fits
// its control at the designed font, and whether a screen reader can name every control that
// takes the focus.
#include "CarBase.h"
#include "MainWindowRig.h"
#include "language/Language.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTranslator>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

// Gives a caption as it is drawn, so that a width measured on it counts no shortcut marks. For
// instance "E&xit" comes back as "Exit" and "R&&D" as "R&D".
QString Shown(QString text)
{
    // A caption's "&" marks its shortcut letter and is not drawn ("&&" draws one).
    text.replace(u"&&"_s, u"\x01"_s);
    // Has to come after the pairs are parked as U+0001: removing every "&" first would turn "R&&D"
    // into "RD".
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// The room a caption has inside its control, as the style draws it.
int ButtonRoom(const QAbstractButton *button)
{
    // Asks the button's own style, and passes the button along, so the metrics are the ones that
    // style uses for this very widget. A button that is neither a radio button nor a check box is
    // measured as a push button: with a width of 120, a margin of 6 and a frame of 2 the caption
    // gets 120 - 6 - 4 = 110.
    const QStyle *style = button->style();
    if (qobject_cast<const QRadioButton *>(button)) {
        return button->width()
            - style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button)
            - style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
    }
    if (qobject_cast<const QCheckBox *>(button)) {
        return button->width() - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button)
            - style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
    }
    // The style's own push button keeps its margin and its frame round the caption.
    return button->width() - style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button)
        - 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
}

// The part of a label its caption shows in: the editor's labels are panels behind the controls
// they caption, so the caption has only the room up to the first control to its right on its
// first line and up to the first control below it.
QRect CaptionRoom(const QLabel *label)
{
    // Moves the room into the parent's coordinates, the ones a sibling's geometry() is given in.
    // The label must therefore have a parent widget.
    QRect room = label->contentsRect().translated(label->pos());
    const int line = label->fontMetrics().height();
    // Direct children only: a control nested deeper has its geometry in another widget's
    // coordinates and could not be compared with the room.
    for (const QWidget *sibling :
         label->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // The room shrinks while the loop runs, so each sibling is tested against what the earlier
        // ones have left of it. The label itself is among the children and drops out as a QLabel.
        const QRect other = sibling->geometry();
        // A label over a label is its shadow, not a control.
        if (qobject_cast<const QLabel *>(sibling) || sibling->isHidden() || !other.intersects(room))
            continue;
        // With the room's left at 10, its top at 20 and a line of 16, a control at 120,24 starts
        // right of 10 and above 36, so the right edge becomes 119. A control at 10,44 fails that
        // test but lies below 20 + 8, so the bottom becomes 43. The - 1 is there because QRect's
        // right() and bottom() are the last pixels inside.
        if (other.left() > room.left() && other.top() < room.top() + line)
            room.setRight(std::min(room.right(), other.left() - 1));
        else if (other.top() >= room.top() + line / 2)
            room.setBottom(std::min(room.bottom(), other.top() - 1));
    }
    // Still in the parent's coordinates; everyCaptionFits() uses only its width and height.
    return room;
}

} // namespace

// There is no init() here, because the language differs from row to row: each test fetches its row
// and calls start() with it, then gets its window from open(). Qt Test runs cleanup() after every
// row, passed or failed, so no row inherits the texts of the one before.
class tst_WindowTexts : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void captions_data();
    void captions();
    void everyCaptionFits_data();
    void everyCaptionFits();
    void everyFocusableControlHasAName_data();
    void everyFocusableControlHasAName();
    void questionAreaReadsAsTheQuestion_data();
    void questionAreaReadsAsTheQuestion();

private:
    // Returns void because QVERIFY leaves a function with a bare return. open() has a pointer to
    // give back, so its callers do the verifying.
    void start(Language language);
    QWidget *open(const QString &command) const;

    // Made anew by start() for every row; the tests reach the main window, its actions and its
    // controls through it.
    std::unique_ptr<MainWindowRig> rig;
};

void tst_WindowTexts::start(Language language)
{
    // The texts go in before the rig is made: a translator serves only the lookups that come after
    // its installation, and captions already set would keep their old language.
    QVERIFY(InstallProgramTexts(*QCoreApplication::instance(), language));
    rig = std::make_unique<MainWindowRig>();
    QVERIFY(rig->folder.isValid());
    QVERIFY(rig->start());
    // questionAreaReadsAsTheQuestion() counts on this base: it expects the question about
    // аккумулятор and its three values to stand in the window as soon as start() returns.
    FillCarBase(rig->es);
    QVERIFY(rig->loadAsUser());
}

void tst_WindowTexts::cleanup()
{
    const QString problems = MainWindowRig::finish(rig);
    // findChildren() returns a list of its own, so deleting the translators inside the loop does
    // not disturb it.
    for (QTranslator *translator : QCoreApplication::instance()->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    // Checked last, because a failing QVERIFY2 returns at once and would leave the translators
    // installed for the next row.
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

// Triggers the command's action and returns the window that the main window then reports for it.
// "MF" triggers nothing. A command without a branch of its own ends at the cases window, so a new
// window needs its branch above the last line.
QWidget *tst_WindowTexts::open(const QString &command) const
{
    const MF &mf = *rig->window;
    if (command == u"MF"_s)
        return rig->window.get();
    // The editor's find window, opened from the editor.
    if (command == u"actFind"_s) {
        rig->action(u"Medit"_s)->trigger();
        mf.editorWindow()->findChild<QAction *>(command)->trigger();
        // The find window is looked up by object name among all top-level widgets; a hidden one of
        // the same name is passed over.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == u"frmFind"_s && window->isVisible())
                return window;
        }
        // A null pointer makes the caller's QVERIFY(window) fail.
        return nullptr;
    }
    rig->action(command)->trigger();
    if (command == u"Medit"_s)
        return mf.editorWindow();
    if (command == u"Mbuild"_s)
        return mf.treeWindow();
    if (command == u"Mabout"_s)
        return mf.aboutWindow();
    if (command == u"Mcontents"_s)
        return mf.helpWindow();
    if (command == u"Mcheck"_s)
        return mf.checkWindow();
    if (command == u"Mwhy"_s)
        return mf.whyWindow();
    if (command == u"Manswers"_s)
        return mf.allAnswersWindow();
    return mf.casesWindow();
}

// The expected texts keep their "&", so a moved shortcut letter fails a row just as a changed word
// does.
void tst_WindowTexts::captions_data()
{
    QTest::addColumn<QString>("command"); // that opens the window, "MF" for the main window
    QTest::addColumn<QString>("name"); // of the control, empty for the window's title
    QTest::addColumn<QString>("english");

    // clang-format off
    QTest::newRow("File")          << u"MF"_s << u"Mfile"_s << u"&File"_s;
    QTest::newRow("new session")   << u"MF"_s << u"Mcreatesession"_s << u"&New session (new expert system)"_s;
    QTest::newRow("load here")     << u"MF"_s << u"MloadSession"_s << u"&Load session from the current folder"_s;
    QTest::newRow("load else")     << u"MF"_s << u"Mloadelse"_s << u"Load session from else&where…"_s;
    QTest::newRow("tree")          << u"MF"_s << u"Mbuild"_s << u"&Build goal tree"_s;
    // Three full stops here, but the single character "…" in other rows; the comparison is exact
    // and tells them apart.
    QTest::newRow("edit")          << u"MF"_s << u"Medit"_s << u"&Edit..."_s;
    QTest::newRow("consult")       << u"MF"_s << u"Mconsult"_s << u"&Consult"_s;
    QTest::newRow("exit")          << u"MF"_s << u"Mexit"_s << u"E&xit"_s;
    QTest::newRow("Mode")          << u"MF"_s << u"Mmode"_s << u"&Mode"_s;
    QTest::newRow("command line")  << u"MF"_s << u"Mstrmode"_s << u"&Command-line mode"_s;
    QTest::newRow("dialog")        << u"MF"_s << u"Mdiagmode"_s << u"&Dialog mode"_s;
    QTest::newRow("Tools")         << u"MF"_s << u"Mservice"_s << u"&Tools"_s;
    QTest::newRow("report")        << u"MF"_s << u"Mreport"_s << u"&Report…"_s;
    QTest::newRow("print")         << u"MF"_s << u"Mprint"_s << u"&Print…"_s;
    QTest::newRow("Help")          << u"MF"_s << u"Mhelp"_s << u"&Help"_s;
    QTest::newRow("about item")    << u"MF"_s << u"Mabout"_s << u"&About"_s;
    // The group's title ends in a full stop, while the accessible name of l_answer, tested further
    // down, has none.
    QTest::newRow("conclusions")   << u"MF"_s << u"fr_3"_s << u"Conclusions."_s;
    QTest::newRow("dialog frame")  << u"MF"_s << u"fr_2"_s << u"Dialog mode"_s;
    QTest::newRow("previous")      << u"MF"_s << u"btn_prev"_s << u"Previous variable"_s;
    QTest::newRow("next")          << u"MF"_s << u"btn_next"_s << u"Next variable"_s;
    QTest::newRow("editor")        << u"Medit"_s << QString() << u"Edit the expert system."_s;
    QTest::newRow("editor OK")     << u"Medit"_s << u"btn_vsubm"_s << u"OK"_s;
    QTest::newRow("goal comments") << u"Medit"_s << u"btn_Gexpl"_s << u"Goal comments"_s;
    QTest::newRow("finish")        << u"Medit"_s << u"btn_fin"_s << u"FINISH INPUT"_s;
    QTest::newRow("goal tree")     << u"Mbuild"_s << QString() << u"Goal tree"_s;
    QTest::newRow("tree close")    << u"Mbuild"_s << u"btn_fin"_s << u"Close"_s;
    QTest::newRow("check")         << u"Mcheck"_s << QString() << u"Knowledge base check"_s;
    QTest::newRow("why")           << u"Mwhy"_s << QString() << u"Why these conclusions"_s;
    QTest::newRow("only unlisted") << u"Mwhy"_s << u"chk_notlisted"_s << u"Only rules not concluded"_s;
    QTest::newRow("all answers")   << u"Manswers"_s << QString() << u"All answers"_s;
    QTest::newRow("explore")       << u"Manswers"_s << u"btn_run"_s << u"Explore"_s;
    QTest::newRow("cases")         << u"Mcases"_s << QString() << u"Test cases"_s;
    QTest::newRow("help")          << u"Mcontents"_s << QString() << u"Help: Содержание"_s; // the pages stay Russian
    // clang-format on
}

// The window tests read their captions in Russian; the same captions in English.
void tst_WindowTexts::captions()
{
    QFETCH(QString, command);
    QFETCH(QString, name);
    QFETCH(QString, english);

    start(Language::English);
    QWidget *window = open(command);
    QVERIFY(window);
    QString text;
    // The first kind that knows the name supplies the text. Actions are sought through the rig,
    // the other kinds inside the opened window. A name that nothing answers to fails the row.
    if (name.isEmpty())
        text = window->windowTitle();
    else if (auto *menu = window->findChild<QMenu *>(name))
        text = menu->title();
    else if (auto *action = rig->action(name))
        text = action->text();
    else if (auto *frame = window->findChild<QGroupBox *>(name))
        text = frame->title();
    else if (auto *button = window->findChild<QAbstractButton *>(name))
        text = button->text();
    else
        QFAIL(qPrintable(name));
    QCOMPARE(text, english);
    if (window != rig->window.get())
        window->close();
}

// Two languages times ten commands give 20 rows, which the test for accessible names uses too. A
// command added here must also be known to open().
void tst_WindowTexts::everyCaptionFits_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("command");
    const QStringList commands {
        u"MF"_s,   u"Medit"_s,    u"Mbuild"_s, u"Mabout"_s,    u"Mcheck"_s,
        u"Mwhy"_s, u"Manswers"_s, u"Mcases"_s, u"Mcontents"_s, u"actFind"_s
    };
    for (const Language language : { Language::Russian, Language::English }) {
        for (const QString &command : commands) {
            QTest::addRow("%s %s", qPrintable(LanguageCode(language)), qPrintable(command))
                << language << command;
        }
    }
}

void tst_WindowTexts::everyCaptionFits()
{
    QFETCH(Language, language);
    QFETCH(QString, command);

    start(language);
    QWidget *window = open(command);
    QVERIFY(window);
    // Gathers every caption that is too wide or too high, so one failure lists them all.
    QStringList overflows;
    const auto check = [&](const QWidget *control, const QString &text, bool fits) {
        if (!fits)
            overflows << u"%1 «%2»"_s.arg(control->objectName(), text);
    };
    // Only buttons with both a caption and an object name are measured.
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (button->text().isEmpty() || !button->objectName().size())
            continue;
        const QString text = Shown(button->text());
        check(button, text, button->fontMetrics().horizontalAdvance(text) <= ButtonRoom(button));
    }
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (label->text().isEmpty() || label->objectName().isEmpty())
            continue;
        const QRect room = CaptionRoom(label);
        // Not passed through Shown(): a QLabel without a buddy draws "&" as an ordinary character.
        const QString text = label->text();
        if (label->wordWrap()) {
            // The height of 1 << 20, that is 1048576 pixels, sets no limit, so the text wraps at
            // the room's width alone and the result tells how high it becomes.
            const QRect needed = label->fontMetrics().boundingRect(
                QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap | int(label->alignment()),
                text);
            check(label, text, needed.height() <= room.height());
        } else {
            check(label, text, label->fontMetrics().horizontalAdvance(text) <= room.width());
        }
    }
    for (const QGroupBox *frame : window->findChildren<QGroupBox *>()) {
        if (frame->title().isEmpty())
            continue;
        // Filled in by hand, since QGroupBox keeps its initStyleOption() protected.
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect label = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, frame);
        check(frame, frame->title(), label.right() <= frame->width());
    }
    if (window == rig->window.get()) {
        // The menu titles stand in one row in the window's width.
        const QMenuBar *bar = rig->window->menuBar();
        // A menu bar too narrow for its titles wraps them into a further row, which makes
        // heightForWidth() exceed the height of the size hint. The bar has no caption of its own,
        // hence the empty text.
        check(bar, QString(), bar->heightForWidth(bar->width()) <= bar->sizeHint().height());
    }
    QVERIFY2(overflows.isEmpty(), qPrintable(overflows.join(u"; "_s)));
    if (window != rig->window.get())
        window->close();
}

void tst_WindowTexts::everyFocusableControlHasAName_data()
{
    // Qt Test pairs a test with its data by name, so this function must exist even though the rows
    // are shared.
    everyCaptionFits_data();
}

void tst_WindowTexts::everyFocusableControlHasAName()
{
    QFETCH(Language, language);
    QFETCH(QString, command);

    start(language);
    QWidget *window = open(command);
    QVERIFY(window);
    QStringList unnamed;
    // Takes what Tab can reach: StrongFocus is 11 and 11 & 1 is not zero, while ClickFocus is 2
    // and drops out. A control with a focus proxy hands the focus on, so the reader meets the
    // proxy instead. Hidden controls are examined as well.
    for (QWidget *control : window->findChildren<QWidget *>()) {
        // A drop-down list's popup is a window of its own, named by its list.
        if (!(control->focusPolicy() & Qt::TabFocus) || control->focusProxy()
            || control->window() != window)
            continue;
        // The interface belongs to Qt's accessibility cache and must not be deleted here.
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
        QVERIFY(face);
        if (face->text(QAccessible::Name).trimmed().isEmpty()) {
            // Climbs to the nearest ancestor with an object name, so that a nameless inner widget
            // can be found from the report, together with its class.
            QWidget *named = control;
            while (named && named->objectName().isEmpty())
                named = named->parentWidget();
            unnamed << (named ? named->objectName() : QString()) + u" ("_s
                    + QString::fromLatin1(control->metaObject()->className()) + u')';
        }
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", "_s)));
    if (window != rig->window.get())
        window->close();
}

// The variable's name stays Russian in both rows: it comes from the knowledge base, and only the
// sentence round it is translated.
void tst_WindowTexts::questionAreaReadsAsTheQuestion_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("conclusions");
    QTest::newRow("ru") << Language::Russian << u"Выберите параметр для переменной: аккумулятор"_s
                        << u"Выводы"_s;
    QTest::newRow("en") << Language::English << u"Choose the value of the variable: аккумулятор"_s
                        << u"Conclusions"_s;
}

void tst_WindowTexts::questionAreaReadsAsTheQuestion()
{
    QFETCH(Language, language);
    QFETCH(QString, question);
    QFETCH(QString, conclusions);

    start(language);
    const QStringList values { u"01.заряжен"_s, u"02.слабый"_s, u"03.сел"_s };
    // The options count from 1 and the list from 0, so Op1 must read "01.заряжен" and Op3
    // "03.сел". The question is each option's description, so it can be heard from whichever
    // option has the focus.
    for (int k = 1; k <= 3; ++k) {
        auto *option = rig->child<QWidget>(u"Op%1"_s.arg(k));
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(option);
        QCOMPARE(face->text(QAccessible::Name), values.at(k - 1));
        QCOMPARE(face->text(QAccessible::Description), question);
    }
    QAccessibleInterface *box
        = QAccessible::queryAccessibleInterface(rig->child<QWidget>(u"l_answer"_s));
    QCOMPARE(box->text(QAccessible::Name), conclusions);
}

// Supplies main() with the application object that the windows and translators need. The moc
// include after it is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_WindowTexts)
#include "tst_windowtexts.moc"
