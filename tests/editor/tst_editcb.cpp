// SPDX-License-Identifier: MIT
// The knowledge-base editor as a user meets it: opened from the main window, driven through its
// buttons, lists and boxes, with the questions answered by the scripted prompts.
#include "MainWindowRig.h"
#include "SmallDisk.h"
#include "editor/EditCB.h"
#include "model/AnswerTable.h"
#include "session/SessionFile.h"
#include "toolkit/LongText.h"
#include "toolkit/TextBox.h"
#include "toolkit/Twips.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

const QString Starting = u"(переменная)  =  (значение)  [0]"_s;
const QString OK = u"\u041E\u041A"_s; // Cyrillic О and К
const QString Cancelled = u"<cancel>"_s; // stands for Cancel in a table of input box answers

// count variables and rules named A, B, C, …, each with texts that tell them apart.
void FillNamed(ES &es, int count)
{
    es.SessionName = u"Проба"_s;
    for (int i = 0; i < count; ++i) {
        const QString n(QChar(u'A' + i));
        AddVar(es.VarList, n, u"01.a"_s + n, u"02.b"_s + n, u"03.c"_s + n);
        AddRule(es.RuleList, n, u"("_s + n + u")  =  (a"_s + n + u")  [1]"_s, u"e"_s + n, u"нет"_s);
    }
}

QStringList Entries(const QListWidget *list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->item(i)->text();
    return entries;
}

QStringList ComboItems(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

QStringList VarNames(const ES &es)
{
    QStringList names;
    for (const ORVvar &var : es.VarList)
        names << var.VarName();
    return names;
}

QStringList RuleNames(const ES &es)
{
    QStringList names;
    for (const ORVrule &rule : es.RuleList)
        names << rule.RuleName();
    return names;
}

QString Blanks(qsizetype n)
{
    return { n, u' ' };
}

} // namespace

class tst_EditCB : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window();
    void controls_data();
    void controls();
    void colours();
    void tabOrder_data();
    void tabOrder();
    void enterPressesTheFocusedButton();
    void opening_data();
    void opening();
    void positions_data();
    void positions();
    void changeKeepsTheRecordInPlace();
    void longTextsShowCutAndStayWhole();
    void variableStates();
    void ruleAddTakesTheShownTexts();
    void deletingARuleKeepsItsNameAsParent();
    void deleteQuestions_data();
    void deleteQuestions();
    void addingAVariableLeavesTheParentListAlone();
    void listsAtTheirLimits();
    void goalText();
    void goalBox_data();
    void goalBox();
    void goalComments_data();
    void goalComments();
    void everyClosingWritesTheFile();
    void finishDropsWhatWasNotConfirmed();
    void failedSaveKeepsEverything();
    void fullDiskKeepsTheOldFile();
    void saveRefusesALinkPutInPlace();
    void saveThatChangedTextsSaysSo();

private:
    // A new session through "Создать сессию", which opens the editor with empty lists.
    EditCB *openNew();
    // The knowledge base built so far in rig->es, loaded as a user loads it, then the editor.
    EditCB *openLoaded();
    EditCB *editor() const { return rig->window->editorWindow(); }

    template<typename Widget>
    Widget *control(const QString &name) const
    {
        Widget *widget = editor() ? editor()->findChild<Widget *>(name) : nullptr;
        if (!widget)
            qWarning("no control %s", qPrintable(name));
        return widget;
    }
    void click(const QString &name) const;
    void select(const QString &list, int row) const;
    // Runs a script of user steps on one half of the editor ("v" or "r"); see positions_data.
    void run(const QString &half, const QString &script);

    std::unique_ptr<MainWindowRig> rig;
};

void tst_EditCB::init()
{
    rig = std::make_unique<MainWindowRig>();
    QVERIFY(rig->folder.isValid());
    QVERIFY(rig->start());
}

void tst_EditCB::cleanup()
{
    const QString problems = MainWindowRig::finish(rig);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

EditCB *tst_EditCB::openNew()
{
    rig->prompts.answerText(u"Проба"_s);
    rig->action(u"Mcreatesession"_s)->trigger();
    EditCB *window = editor();
    if (window)
        (void)QTest::qWaitForWindowActive(window);
    return window;
}

EditCB *tst_EditCB::openLoaded()
{
    if (!rig->loadAsUser())
        return nullptr;
    rig->action(u"Medit"_s)->trigger();
    EditCB *window = editor();
    if (window)
        (void)QTest::qWaitForWindowActive(window);
    return window;
}

void tst_EditCB::click(const QString &name) const
{
    auto *button = control<QPushButton>(name);
    QVERIFY2(button, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

void tst_EditCB::select(const QString &list, int row) const
{
    auto *box = control<QListWidget>(list);
    QVERIFY(box && row < box->count());
    QListWidgetItem *item = box->item(row);
    box->scrollToItem(item);
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(item).center());
}

void tst_EditCB::run(const QString &half, const QString &script)
{
    const bool vars = half == u"v"_s;
    const QString add = vars ? u"btn_varadd"_s : u"btn_radd"_s;
    const QString del = vars ? u"btn_vardel"_s : u"btn_rdel"_s;
    const QString ok = vars ? u"btn_vsubm"_s : u"btn_rsubm"_s;
    const QString list = vars ? u"list_v"_s : u"list_r"_s;
    for (const QString &step : script.split(u' ', Qt::SkipEmptyParts)) {
        if (step.startsWith(u'+')) { // "+name": the name answers the question ("+" cancels)
            rig->prompts.answerText(step.mid(1));
            click(add);
        } else if (step == u"ok"_s) {
            click(ok);
        } else if (step.startsWith(u's')) { // "sN": select entry N (from 0)
            select(list, step.mid(1).toInt());
        } else if (step == u"-y"_s || step == u"-n"_s) { // "-" answered Yes or No
            rig->prompts.answerYesNo(step == u"-y"_s);
            click(del);
        } else if (step == u"-"_s) { // "-" that must ask nothing
            click(del);
        } else {
            QFAIL(qPrintable(u"unknown step "_s + step));
        }
    }
}

void tst_EditCB::window()
{
    EditCB *w = openNew();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), u"Редактировать экспертную систему."_s);
    // No button in the title bar: the finish bar closes the window.
    const Qt::WindowFlags flags = w->windowFlags();
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowSystemMenuHint));
    const TwipsPerPixel s = ScreenTwips(w);
    QCOMPARE(w->size(), QSize(TwipsToPixelsX(7965, s), TwipsToPixelsY(9285, s)));
    QCOMPARE(w->minimumSize(), w->maximumSize());
    const QPoint origin = w->screen()->availableGeometry().topLeft();
    QCOMPARE(w->pos(), origin + QPoint(TwipsToPixelsX(420, s), TwipsToPixelsY(1005, s)));
}

void tst_EditCB::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("frame"); // the frame's title, empty for the window itself
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("twips");

    const QString top = u"Содержание"_s;
    const QString var = u"Свойства переменной"_s;
    const QString rule = u"Свойства правила"_s;
    // clang-format off
    const struct { const char *name; QString frame; QString text; QRect twips; } rows[] = {
        { "Label1",     top,  u"Список переменных"_s, {120, 240, 3615, 2475} },
        { "list_v",     top,  {},                     {120, 480, 3615, 1815} },
        { "btn_varadd", top,  u"+"_s,                 {180, 2400, 375, 255} },
        { "btn_vardel", top,  u"-"_s,                 {660, 2400, 375, 255} },
        { "Label2",     top,  u"Список правил"_s,     {3960, 240, 3735, 2475} },
        { "list_r",     top,  {},                     {3960, 480, 3735, 1815} },
        { "btn_radd",   top,  u"+"_s,                 {4020, 2400, 375, 255} },
        { "btn_rdel",   top,  u"-"_s,                 {4440, 2400, 375, 255} },
        { "Label3",     top,  u"Цель: "_s,            {120, 2880, 7575, 255} },
        { "txt_g",      top,  {},                     {960, 2880, 4095, 285} },
        { "btn_Gexpl",  top,  u"Пояснить цель"_s,     {5100, 2880, 2535, 255} },
        { "Label4",     var,  u"Имя"_s,               {120, 240, 3015, 255} },
        { "txt_vname",  var,  {},                     {960, 240, 2175, 285} },
        { "Label5",     var,  u"Значения (формат: XX.название, где XX - вес для данного "
                              u"названия) Пустая строка, если значений нет."_s,
                                                      {120, 540, 7695, 1395} },
        { "txt_var1",   var,  {},                     {180, 960, 7515, 315} },
        { "txt_var2",   var,  {},                     {180, 1260, 7515, 315} },
        { "txt_var3",   var,  {},                     {180, 1560, 7515, 315} },
        { "btn_vsubm",  var,  OK,                     {6600, 1980, 1215, 255} },
        { "Label7",     rule, u"Имя"_s,               {120, 240, 3015, 255} },
        { "txt_rname",  rule, {},                     {960, 240, 2175, 285} },
        { "Label9",     rule, u"Родитель"_s,          {3240, 240, 4575, 315} },
        { "Cmb_parent", rule, u"нет"_s,               {4260, 240, 3555, 315} },
        { "Label6",     rule, u"Формат ввода: (переменная)__ >,<,=,<> __(значение)_цель_"
                              u"[-1...1]"_s,          {120, 600, 7695, 1095} },
        { "txt_rule",   rule, Starting + u"\r\n"_s,   {180, 840, 7515, 795} },
        { "Label8",     rule, u"Поясните правило:"_s, {120, 1800, 7755, 1095} },
        { "txt_rdesc",  rule, {},                     {180, 2040, 7575, 735} },
        { "btn_rsubm",  rule, OK,                     {6600, 2940, 1215, 255} },
        { "btn_fin",    {},   u"ЗАКОНЧИТЬ ВВОД"_s,    {0, 9000, 7935, 255} },
    };
    // clang-format on
    for (const auto &row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << row.frame << row.text
                                << row.twips;
    QTest::newRow("top frame") << top << QString() << top << QRect(0, 0, 7935, 3255);
    QTest::newRow("variable frame") << var << QString() << var << QRect(0, 3300, 7935, 2295);
    QTest::newRow("rule frame") << rule << QString() << rule << QRect(0, 5640, 7935, 3315);
}

void tst_EditCB::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, frame);
    QFETCH(QString, text);
    QFETCH(QRect, twips);
    EditCB *w = openNew();
    QVERIFY(w);

    QWidget *widget = nullptr;
    for (auto *box : w->findChildren<QGroupBox *>()) {
        if (box->title() == name)
            widget = box;
    }
    if (!widget)
        widget = w->findChild<QWidget *>(name);
    QVERIFY2(widget, qPrintable(name));
    QWidget *parent = widget->parentWidget();
    if (frame.isEmpty()) {
        QCOMPARE(parent, w);
    } else {
        auto *box = qobject_cast<QGroupBox *>(parent);
        QVERIFY(box);
        QCOMPARE(box->title(), frame);
    }
    const TwipsPerPixel s = ScreenTwips(w);
    QCOMPARE(widget->geometry(), TwipsRect(twips.x(), twips.y(), twips.width(), twips.height(), s));

    QString shown;
    if (auto *label = qobject_cast<QLabel *>(widget))
        shown = label->text();
    else if (auto *button = qobject_cast<QPushButton *>(widget))
        shown = button->text();
    else if (auto *line = qobject_cast<QLineEdit *>(widget))
        shown = line->text();
    else if (auto *combo = qobject_cast<QComboBox *>(widget))
        shown = combo->currentText();
    else if (auto *box = qobject_cast<QPlainTextEdit *>(widget))
        shown = box->toPlainText().replace(u'\n', u"\r\n"_s);
    else if (auto *group = qobject_cast<QGroupBox *>(widget))
        shown = group->title();
    QCOMPARE(shown, text);

    // Labels lie behind the controls they caption, so they must not cover them.
    if (qobject_cast<QLabel *>(widget)) {
        const QList<QWidget *> siblings
            = parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *other : siblings) {
            if (other != widget && !qobject_cast<QLabel *>(other)
                && widget->geometry().intersects(other->geometry())) {
                QVERIFY2(siblings.indexOf(other) > siblings.indexOf(widget),
                         qPrintable(other->objectName()));
            }
        }
    }
}

void tst_EditCB::colours()
{
    EditCB *w = openNew();
    QVERIFY(w);
    const QImage shot = w->grab().toImage();
    const auto at
        = [&](QWidget *widget, QPoint inside) { return shot.pixelColor(widget->mapTo(w, inside)); };
    // The window's grey, a label's lighter panel, and the red face of the finish bar.
    const TwipsPerPixel s = ScreenTwips(w);
    QCOMPARE(shot.pixelColor(5, TwipsToPixelsY(3275, s)), QColor(192, 192, 192));
    auto *label = control<QLabel>(u"Label5"_s);
    QCOMPARE(at(label, QPoint(label->width() - 3, label->height() - 3)), QColor(224, 224, 224));
    auto *bar = control<QPushButton>(u"btn_fin"_s);
    QCOMPARE(at(bar, QPoint(8, bar->height() / 2)), QColor(255, 0, 0));
}

void tst_EditCB::tabOrder_data()
{
    QTest::addColumn<QString>("script"); // steps on both halves before the walk
    QTest::addColumn<QStringList>("forward"); // from the variable list round to it again

    // Disabled controls are passed over: the name boxes always, the OK buttons until a "+" or
    // a selection. The condition and explanation boxes pass Tab on instead of typing it.
    // clang-format off
    QTest::newRow("opened") << QString() << QStringList {
        u"btn_varadd"_s, u"btn_vardel"_s, u"list_r"_s, u"btn_radd"_s, u"btn_rdel"_s, u"txt_g"_s,
        u"btn_Gexpl"_s, u"txt_var1"_s, u"txt_var2"_s, u"txt_var3"_s, u"Cmb_parent"_s,
        u"txt_rule"_s, u"txt_rdesc"_s, u"btn_fin"_s, u"list_v"_s };
    QTest::newRow("adding") << u"+x"_s << QStringList {
        u"btn_varadd"_s, u"btn_vardel"_s, u"list_r"_s, u"btn_radd"_s, u"btn_rdel"_s, u"txt_g"_s,
        u"btn_Gexpl"_s, u"txt_var1"_s, u"txt_var2"_s, u"txt_var3"_s, u"btn_vsubm"_s,
        u"Cmb_parent"_s, u"txt_rule"_s, u"txt_rdesc"_s, u"btn_rsubm"_s, u"btn_fin"_s,
        u"list_v"_s };
    // clang-format on
}

void tst_EditCB::tabOrder()
{
    QFETCH(QString, script);
    QFETCH(QStringList, forward);
    FillNamed(rig->es, 2);
    QVERIFY(openLoaded());
    run(u"v"_s, script);
    run(u"r"_s, script);
    const QByteArray before = SessionBytes(rig->es);
    control<QWidget>(u"list_v"_s)->setFocus();
    QCOMPARE(MainWindowRig::tabWalk(int(forward.size())), forward);
    QStringList back(forward.crbegin() + 1, forward.crend());
    back << forward.back();
    QCOMPARE(MainWindowRig::tabWalk(int(back.size()), true), back);
    // Walking selects nothing and types nothing.
    QCOMPARE(BoxText(control<QPlainTextEdit>(u"txt_rule"_s)), Starting + u"\r\n"_s);
    QCOMPARE(BoxText(control<QPlainTextEdit>(u"txt_rdesc"_s)), QString());
    QCOMPARE(SessionBytes(rig->es), before);
}

// Enter used to do nothing on a focused button; only Space pressed it.
void tst_EditCB::enterPressesTheFocusedButton()
{
    QVERIFY(openNew());
    // "+", the name, Enter: OK has the focus, and Enter stores the record.
    for (const QString &half : { u"var"_s, u"r"_s }) {
        auto *add = control<QPushButton>(u"btn_%1add"_s.arg(half));
        add->setFocus();
        rig->prompts.answerText(u"клавиша"_s);
        QTest::keyClick(add, Qt::Key_Return);
        QWidget *ok = QApplication::focusWidget();
        QCOMPARE(ok, control<QWidget>(half == u"var"_s ? u"btn_vsubm"_s : u"btn_rsubm"_s));
        QTest::keyClick(ok, Qt::Key_Enter);
    }
    QCOMPARE(VarNames(rig->es), QStringList { u"клавиша"_s });
    QCOMPARE(RuleNames(rig->es), QStringList { u"клавиша"_s });
    auto *finish = control<QPushButton>(u"btn_fin"_s);
    finish->setFocus();
    QTest::keyClick(finish, Qt::Key_Return);
    QTRY_VERIFY(!editor());
    QVERIFY(rig->editor.GotInfo);
}

void tst_EditCB::opening_data()
{
    QTest::addColumn<bool>("gotInfo");
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("shown");

    QTest::newRow("new session") << false << 0 << false;
    QTest::newRow("loaded session") << true << 3 << true;
    QTest::newRow("loaded, nothing in it") << true << 0 << true;
    // Closed by the window system before the finish bar, with records made: the lists still
    // show them, or every position would name the wrong record.
    QTest::newRow("not finished, records kept") << false << 3 << true;
}

void tst_EditCB::opening()
{
    QFETCH(bool, gotInfo);
    QFETCH(int, records);
    QFETCH(bool, shown);
    FillNamed(rig->es, records);
    rig->es.GoalText.assign(u"Машина"_s);
    QVERIFY(rig->loadAsUser());
    rig->editor.GotInfo = gotInfo;
    rig->es.GoalValue = 5;
    rig->editor.VarEditPos = 7;
    rig->editor.RuleNextPos = 9;
    rig->action(u"Medit"_s)->trigger();
    QVERIFY(editor());

    QCOMPARE(rig->es.GoalValue, 0.0f);
    const QStringList names = shown ? VarNames(rig->es) : QStringList();
    QCOMPARE(Entries(control<QListWidget>(u"list_v"_s)), names);
    QCOMPARE(Entries(control<QListWidget>(u"list_r"_s)), shown ? RuleNames(rig->es) : names);
    auto *parent = control<QComboBox>(u"Cmb_parent"_s);
    QCOMPARE(ComboItems(parent), shown ? RuleNames(rig->es) : names);
    QCOMPARE(parent->currentText(), u"нет"_s);
    QCOMPARE(parent->currentIndex(), -1);
    const int n = shown ? records : 0;
    QCOMPARE(rig->editor.VarEditPos, qint16(n));
    QCOMPARE(rig->editor.VarNextPos, qint16(n + 1));
    QCOMPARE(rig->editor.RuleEditPos, qint16(n));
    QCOMPARE(rig->editor.RuleNextPos, qint16(n + 1));
    QCOMPARE(control<QLineEdit>(u"txt_g"_s)->text(), shown ? u"Машина"_s : QString());
    QCOMPARE(rig->es.GoalText.text(), u"Машина"_s + Blanks(44));
    QCOMPARE(BoxText(control<QPlainTextEdit>(u"txt_rule"_s)), Starting + u"\r\n"_s);
    QVERIFY(!control<QPushButton>(u"btn_vsubm"_s)->isEnabled());
    QVERIFY(!control<QPushButton>(u"btn_rsubm"_s)->isEnabled());
    QVERIFY(!control<QLineEdit>(u"txt_vname"_s)->isEnabled());
    QVERIFY(!control<QLineEdit>(u"txt_rname"_s)->isEnabled());
}

void tst_EditCB::positions_data()
{
    // start: records loaded before the editor opens (0: a new session). The script's steps:
    // "+name" answers the name question with name and presses "+" ("+" alone cancels it),
    // "ok" presses OK, "sN" selects entry N, "-y"/"-n" press "-" and answer Yes/No, "-" presses
    // "-" where no question may come.
    QTest::addColumn<QString>("half");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("editPos");
    QTest::addColumn<int>("nextPos");
    QTest::addColumn<QStringList>("names"); // the list box and the knowledge base alike

    const auto both = [](const char *name, int start, const QString &script, int edit, int next,
                         const QStringList &names) {
        for (const QString &half : { u"v"_s, u"r"_s }) {
            QTest::addRow("%s: %s", qPrintable(half), name)
                << half << start << script << edit << next << names;
        }
    };
    both("two adds", 0, u"+a ok +b ok"_s, 2, 3, { u"a"_s, u"b"_s });
    both("cancelled name still adds", 0, u"+ ok"_s, 1, 2, { QString() });
    both("change then add", 3, u"s0 ok +d ok"_s, 4, 5, { u"A"_s, u"B"_s, u"C"_s, u"d"_s });
    both("change the last", 3, u"s2 ok"_s, 3, 4, { u"A"_s, u"B"_s, u"C"_s });
    both("delete the only one, add again", 1, u"s0 ok -y +e ok"_s, 1, 2, { u"e"_s });
    both("delete the only one", 1, u"s0 ok -y"_s, 0, 1, {});
    both("delete answered No", 2, u"s1 ok -n"_s, 2, 3, { u"A"_s, u"B"_s });
    both("delete the middle", 3, u"s1 ok -y"_s, 2, 3, { u"A"_s, u"C"_s });
    // OK used to act again on whatever the positions said: an add from the cleared boxes, or a
    // change that overwrote a record with them.
    both("OK after an add", 0, u"+a ok ok"_s, 1, 2, { u"a"_s });
    both("OK after a change", 2, u"s0 ok ok"_s, 1, 3, { u"A"_s, u"B"_s });
    both("OK after a delete", 2, u"s1 ok -y ok"_s, 2, 2, { u"A"_s });
    both("- with nothing selected", 2, u"-"_s, 2, 3, { u"A"_s, u"B"_s });
    both("- after its entry is gone", 2, u"s1 ok -y -"_s, 2, 2, { u"A"_s });
    // An unconfirmed name used to stay in the list with no record behind it.
    both("second +", 0, u"+a +b ok"_s, 1, 2, { u"b"_s });
    both("selection before OK of an add", 2, u"+x s0 ok"_s, 1, 3, { u"A"_s, u"B"_s });
    both("delete before OK of an add", 2, u"s0 ok +x -y ok"_s, 2, 2, { u"B"_s });
    both("No to a delete keeps the add", 2, u"s0 ok +x -n ok"_s, 3, 4, { u"A"_s, u"B"_s, u"x"_s });
    both("selecting the unconfirmed name", 1, u"+x s1 ok"_s, 2, 3, { u"A"_s, u"x"_s });
    both("deleting the unconfirmed name", 1, u"+x s1 -y ok"_s, 1, 2, { u"A"_s });
    // While a rule is being changed, "+" and "-" still work; for a variable they are disabled.
    QTest::newRow("r: delete while changing")
        << u"r"_s << 2 << u"s0 -y ok"_s << 1 << 2 << QStringList { u"B"_s };
    QTest::newRow("v: - disabled while changing")
        << u"v"_s << 2 << u"s0 - ok"_s << 1 << 3 << QStringList { u"A"_s, u"B"_s };
    QTest::newRow("r: + while changing")
        << u"r"_s << 2 << u"s0 +x ok"_s << 3 << 4 << QStringList { u"A"_s, u"B"_s, u"x"_s };
}

void tst_EditCB::positions()
{
    QFETCH(QString, half);
    QFETCH(int, start);
    QFETCH(QString, script);
    QFETCH(int, editPos);
    QFETCH(int, nextPos);
    QFETCH(QStringList, names);
    FillNamed(rig->es, start);
    QVERIFY(start > 0 ? openLoaded() : openNew());
    const ES before = rig->es;

    run(half, script);
    const bool vars = half == u"v"_s;
    QCOMPARE(Entries(control<QListWidget>(vars ? u"list_v"_s : u"list_r"_s)), names);
    QCOMPARE(vars ? VarNames(rig->es) : RuleNames(rig->es), names);
    QCOMPARE(vars ? rig->editor.VarEditPos : rig->editor.RuleEditPos, qint16(editPos));
    QCOMPARE(vars ? rig->editor.VarNextPos : rig->editor.RuleNextPos, qint16(nextPos));
    // The other half is untouched, and so is every record that keeps its name.
    if (vars) {
        QCOMPARE(rig->es.RuleList, before.RuleList);
        for (const ORVvar &var : rig->es.VarList) {
            for (const ORVvar &old : before.VarList) {
                if (old.VarName() == var.VarName())
                    QCOMPARE(var, old);
            }
        }
    } else {
        QCOMPARE(rig->es.VarList, before.VarList);
        for (const ORVrule &rule : rig->es.RuleList) {
            for (const ORVrule &old : before.RuleList) {
                if (old.RuleName() == rule.RuleName())
                    QCOMPARE(rule, old);
            }
        }
    }
}

void tst_EditCB::changeKeepsTheRecordInPlace()
{
    FillNamed(rig->es, 5);
    QVERIFY(openLoaded());
    const ES before = rig->es;

    // The second rule's explanation, the first variable's and the last variable's values.
    select(u"list_r"_s, 1);
    QCOMPARE(BoxText(control<QPlainTextEdit>(u"txt_rdesc"_s)), u"eB"_s);
    QCOMPARE(BoxText(control<QPlainTextEdit>(u"txt_rule"_s)), u"(B)  =  (aB)  [1]"_s);
    QCOMPARE(control<QComboBox>(u"Cmb_parent"_s)->currentText(), u"нет"_s);
    QCOMPARE(control<QLineEdit>(u"txt_rname"_s)->text(), u"B"_s);
    SetBoxText(control<QPlainTextEdit>(u"txt_rdesc"_s), u"новое\r\nпояснение"_s);
    control<QComboBox>(u"Cmb_parent"_s)->setEditText(u"A"_s);
    click(u"btn_rsubm"_s);
    for (const int row : { 0, 4 }) {
        select(u"list_v"_s, row);
        control<QLineEdit>(u"txt_var2"_s)->setText(u"02.изменено"_s);
        click(u"btn_vsubm"_s);
    }

    QCOMPARE(RuleNames(rig->es), RuleNames(before));
    QCOMPARE(VarNames(rig->es), VarNames(before));
    const ORVrule &changed = rig->es.RuleList.at(2);
    QCOMPARE(changed.RuleExplanation(), u"новое\r\nпояснение"_s);
    QCOMPARE(changed.RuleParent(), u"A"_s);
    QCOMPARE(changed.RuleCondition(), u"(B)  =  (aB)  [1]"_s);
    for (const qsizetype p : { 1, 3, 4, 5 })
        QCOMPARE(rig->es.RuleList.at(p), before.RuleList.at(p));
    for (const qsizetype p : { 1, 5 }) {
        QCOMPARE(rig->es.VarList.at(p).var2(), u"02.изменено"_s);
        QCOMPARE(rig->es.VarList.at(p).var1(), before.VarList.at(p).var1());
    }
    for (const qsizetype p : { 2, 3, 4 })
        QCOMPARE(rig->es.VarList.at(p), before.VarList.at(p));
    QCOMPARE(Entries(control<QListWidget>(u"list_v"_s)), VarNames(before));
    QCOMPARE(Entries(control<QListWidget>(u"list_r"_s)), RuleNames(before));
}

// The one-line boxes kept 32767 characters of a longer name or value, and "Изменить" stored
// that; a box that shows a text of millions of characters stalls the window for minutes.
void tst_EditCB::longTextsShowCutAndStayWhole()
{
    FillNamed(rig->es, 3);
    const QString name = u"имя"_s + QString(40000, u'я');
    const QString value = u"01."_s + QString(3 * LongTextCut, u'з');
    const QString condition = u"("_s + name + u")  =  (01.)  [1]"_s;
    rig->es.VarList.at(2).setVarName(name);
    rig->es.VarList.at(2).setvar1(value);
    rig->es.RuleList.at(1).setRuleName(name);
    rig->es.RuleList.at(2).setRuleCondition(condition);
    rig->es.RuleList.at(2).setRuleParent(name);
    QVERIFY(openLoaded());
    const ES before = rig->es;
    const QString cut = name.left(LongTextCut - 1) + CutMark;

    QCOMPARE(Entries(control<QListWidget>(u"list_v"_s)).at(1), cut);
    QCOMPARE(Entries(control<QListWidget>(u"list_r"_s)).at(0), cut);
    QCOMPARE(ComboItems(control<QComboBox>(u"Cmb_parent"_s)).at(0), cut);

    // A value changed beside a long name and a long value: both stay whole.
    select(u"list_v"_s, 1);
    QCOMPARE(control<QLineEdit>(u"txt_vname"_s)->text(), cut);
    QCOMPARE(control<QLineEdit>(u"txt_var1"_s)->text(), value.left(LongTextCut - 1) + CutMark);
    QVERIFY(control<QLineEdit>(u"txt_var1"_s)->toolTip().contains(QString::number(value.size())));
    QCOMPARE(control<QLineEdit>(u"txt_var2"_s)->toolTip(), QString());
    control<QLineEdit>(u"txt_var2"_s)->setText(u"02.изменено"_s);
    click(u"btn_vsubm"_s);
    QCOMPARE(rig->es.VarList.at(2).VarName(), name);
    QCOMPARE(rig->es.VarList.at(2).var1(), value);
    QCOMPARE(rig->es.VarList.at(2).var2(), u"02.изменено"_s);

    // Typing into a long text's shown part keeps its rest; deleting the «…» drops it.
    select(u"list_v"_s, 1);
    auto *first = control<QLineEdit>(u"txt_var1"_s);
    first->setFocus();
    first->setCursorPosition(3);
    QTest::keyClick(first, Qt::Key_X);
    click(u"btn_vsubm"_s);
    QCOMPARE(rig->es.VarList.at(2).var1(), u"01.x"_s + value.mid(3));
    select(u"list_v"_s, 1);
    first->setFocus();
    first->end(false);
    QTest::keyClick(first, Qt::Key_Backspace);
    click(u"btn_vsubm"_s);
    QCOMPARE(rig->es.VarList.at(2).var1(), QString(u"01.x"_s + value.mid(3)).left(LongTextCut - 1));

    // A rule whose condition and parent are long, changed in its explanation.
    select(u"list_r"_s, 1);
    QCOMPARE(BoxText(control<QPlainTextEdit>(u"txt_rule"_s)),
             condition.left(LongTextCut - 1) + CutMark);
    QCOMPARE(control<QComboBox>(u"Cmb_parent"_s)->currentText(), cut);
    SetBoxText(control<QPlainTextEdit>(u"txt_rdesc"_s), u"новое"_s);
    click(u"btn_rsubm"_s);
    QCOMPARE(rig->es.RuleList.at(2).RuleCondition(), condition);
    QCOMPARE(rig->es.RuleList.at(2).RuleParent(), name);
    QCOMPARE(rig->es.RuleList.at(2).RuleExplanation(), u"новое"_s);

    // The long name picked from the parent list is the whole name.
    select(u"list_r"_s, 2);
    control<QComboBox>(u"Cmb_parent"_s)->setCurrentIndex(0);
    click(u"btn_rsubm"_s);
    QCOMPARE(rig->es.RuleList.at(3).RuleParent(), name);
    QCOMPARE(rig->es.RuleList.at(1), before.RuleList.at(1));
    QCOMPARE(rig->es.VarList.at(1), before.VarList.at(1));
}

void tst_EditCB::variableStates()
{
    FillNamed(rig->es, 2);
    QVERIFY(openLoaded());
    auto *ok = control<QPushButton>(u"btn_vsubm"_s);
    auto *add = control<QPushButton>(u"btn_varadd"_s);
    auto *del = control<QPushButton>(u"btn_vardel"_s);
    const auto boxes = [this] {
        QStringList texts;
        for (const QString &name : { u"txt_vname"_s, u"txt_var1"_s, u"txt_var2"_s, u"txt_var3"_s })
            texts << control<QLineEdit>(name)->text();
        return texts;
    };

    // Changing: the selected variable shows, "+" and "-" wait for the OK.
    select(u"list_v"_s, 1);
    QCOMPARE(ok->text(), u"Изменить"_s);
    QVERIFY(ok->isEnabled() && !add->isEnabled() && !del->isEnabled());
    QCOMPARE(boxes(), QStringList({ u"B"_s, u"01.aB"_s, u"02.bB"_s, u"03.cB"_s }));

    // Idle again: cleared boxes, "ОК" enabled.
    click(u"btn_vsubm"_s);
    QCOMPARE(ok->text(), OK);
    QVERIFY(ok->isEnabled() && add->isEnabled() && del->isEnabled());
    QCOMPARE(boxes(), QStringList(4, QString()));

    // Adding: the name shows, the values typed before stay, OK has the focus.
    control<QLineEdit>(u"txt_var1"_s)->setText(u"01.да"_s);
    rig->prompts.answerText(u"новая"_s);
    click(u"btn_varadd"_s);
    QCOMPARE(rig->prompts.asked.back().text, u"Введите имя переменной"_s);
    QCOMPARE(rig->prompts.asked.back().title, QString());
    QCOMPARE(rig->prompts.asked.back().extra, QString());
    QCOMPARE(rig->editor.NewVarName, u"новая"_s);
    QCOMPARE(boxes(), QStringList({ u"новая"_s, u"01.да"_s, QString(), QString() }));
    QCOMPARE(ok->text(), OK);
    QVERIFY(del->isEnabled());
    QCOMPARE(QApplication::focusWidget(), ok);
    // "+" stores nothing until OK.
    QCOMPARE(rig->es.VarList.count(), 2);
    click(u"btn_vsubm"_s);
    QCOMPARE(rig->es.VarList.at(3).VarName(), u"новая"_s);
    QCOMPARE(rig->es.VarList.at(3).var1(), u"01.да"_s);

    // After a delete the caption stays as it was.
    select(u"list_v"_s, 0);
    click(u"btn_vsubm"_s);
    rig->prompts.answerYesNo(true);
    click(u"btn_vardel"_s);
    QCOMPARE(ok->text(), OK);
    QCOMPARE(boxes(), QStringList(4, QString()));
}

void tst_EditCB::ruleAddTakesTheShownTexts()
{
    FillNamed(rig->es, 2);
    QVERIFY(openLoaded());
    auto *parent = control<QComboBox>(u"Cmb_parent"_s);
    auto *condition = control<QPlainTextEdit>(u"txt_rule"_s);

    // Untouched, the condition keeps the line break it starts with; the box then shows the
    // starting text without it.
    rig->prompts.answerText(u"Новое"_s);
    click(u"btn_radd"_s);
    QCOMPARE(rig->prompts.asked.back().text, u"Введите название правила"_s);
    QCOMPARE(rig->editor.NewRuleName, u"Новое"_s);
    QCOMPARE(QApplication::focusWidget(), control<QPushButton>(u"btn_rsubm"_s));
    click(u"btn_rsubm"_s);
    const ORVrule &added = rig->es.RuleList.at(3);
    QCOMPARE(added.RuleName(), u"Новое"_s);
    QCOMPARE(added.RuleCondition(), Starting + u"\r\n"_s);
    QCOMPARE(added.RuleExplanation(), QString());
    QCOMPARE(added.RuleParent(), u"нет"_s);
    QCOMPARE(BoxText(condition), Starting);
    QCOMPARE(ComboItems(parent), QStringList({ u"A"_s, u"B"_s, u"Новое"_s }));
    QCOMPARE(parent->currentText(), u"нет"_s);
    QCOMPARE(parent->currentIndex(), -1);

    // Selecting a rule and then "+": the new rule starts from what that rule showed.
    select(u"list_r"_s, 1);
    parent->setCurrentIndex(0); // the user picks A from the list
    rig->prompts.answerText(u"Копия"_s);
    click(u"btn_radd"_s);
    QCOMPARE(control<QLineEdit>(u"txt_rname"_s)->text(), u"Копия"_s);
    click(u"btn_rsubm"_s);
    const ORVrule &copy = rig->es.RuleList.at(4);
    QCOMPARE(copy.RuleName(), u"Копия"_s);
    QCOMPARE(copy.RuleCondition(), u"(B)  =  (aB)  [1]"_s);
    QCOMPARE(copy.RuleExplanation(), u"eB"_s);
    QCOMPARE(copy.RuleParent(), u"A"_s);
    QCOMPARE(rig->es.RuleList.at(2).RuleParent(), u"нет"_s);
    QCOMPARE(ComboItems(parent).back(), u"Копия"_s);
    QCOMPARE(parent->currentText(), u"нет"_s);

    // A typed parent is stored as typed; Enter in the box adds nothing to its items.
    rig->prompts.answerText(u"Третье"_s);
    click(u"btn_radd"_s);
    parent->lineEdit()->clear();
    parent->setFocus();
    QTest::keyClicks(parent->lineEdit(), u"A"_s);
    QTest::keyClick(parent->lineEdit(), Qt::Key_Return);
    click(u"btn_rsubm"_s);
    QCOMPARE(rig->es.RuleList.at(5).RuleParent(), u"A"_s);
    QCOMPARE(ComboItems(parent),
             QStringList({ u"A"_s, u"B"_s, u"Новое"_s, u"Копия"_s, u"Третье"_s }));
}

void tst_EditCB::deletingARuleKeepsItsNameAsParent()
{
    FillNamed(rig->es, 1);
    AddRule(rig->es.RuleList, u"child"_s, u"(A)  =  (aA)  [1]"_s, u"c"_s, u"A"_s);
    QVERIFY(openLoaded());
    auto *parent = control<QComboBox>(u"Cmb_parent"_s);
    select(u"list_r"_s, 0);
    QCOMPARE(parent->currentText(), u"нет"_s);
    select(u"list_r"_s, 1);
    QCOMPARE(parent->currentText(), u"A"_s);
    select(u"list_r"_s, 0);
    rig->prompts.answerYesNo(true);
    click(u"btn_rdel"_s);
    QCOMPARE(RuleNames(rig->es), QStringList { u"child"_s });
    QCOMPARE(rig->es.RuleList.at(1).RuleParent(), u"A"_s);
    QCOMPARE(ComboItems(parent), QStringList({ u"A"_s, u"child"_s }));
    QCOMPARE(parent->currentText(), u"нет"_s);
    QCOMPARE(BoxText(control<QPlainTextEdit>(u"txt_rule"_s)), Starting);
    QCOMPARE(BoxText(control<QPlainTextEdit>(u"txt_rdesc"_s)), QString());
    QCOMPARE(control<QLineEdit>(u"txt_rname"_s)->text(), QString());
    // Nothing is left to change: OK used to keep reading "Изменить".
    QCOMPARE(control<QPushButton>(u"btn_rsubm"_s)->text(), OK);
}

void tst_EditCB::deleteQuestions_data()
{
    // The steps before "-" (as in positions_data), the entry the question names, and what the
    // list holds after a Yes.
    QTest::addColumn<QString>("half");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QStringList>("after");

    // The question used to name nothing: with an add pending, "-" took the entry highlighted
    // long before, which the user no longer had in mind.
    QTest::newRow("v: the selected variable")
        << u"v"_s << u"s1 ok"_s << u"B"_s << QStringList { u"A"_s, u"C"_s };
    QTest::newRow("r: the rule being changed")
        << u"r"_s << u"s1"_s << u"B"_s << QStringList { u"A"_s, u"C"_s };
    QTest::newRow("r: an add pending after a selection")
        << u"r"_s << u"s0 +x"_s << u"A"_s << QStringList { u"B"_s, u"C"_s };
    QTest::newRow("v: an add pending after a selection")
        << u"v"_s << u"s2 ok +x"_s << u"C"_s << QStringList { u"A"_s, u"B"_s };
    QTest::newRow("r: the unconfirmed name selected")
        << u"r"_s << u"+x s3"_s << u"x"_s << QStringList { u"A"_s, u"B"_s, u"C"_s };
}

void tst_EditCB::deleteQuestions()
{
    QFETCH(QString, half);
    QFETCH(QString, script);
    QFETCH(QString, named);
    QFETCH(QStringList, after);
    FillNamed(rig->es, 3);
    QVERIFY(openLoaded());
    run(half, script);
    rig->prompts.asked.clear();
    run(half, u"-y"_s);

    const bool vars = half == u"v"_s;
    const QString question = vars ? u"Действительно удалить данную переменную?"_s
                                  : u"Действительно удалить данное правило?"_s;
    QCOMPARE(rig->prompts.asked.size(), 1);
    QCOMPARE(rig->prompts.asked.front().kind, ScriptedPrompts::Kind::YesNo);
    QCOMPARE(rig->prompts.asked.front().text, question + u"\n«"_s + named + u'»');
    QCOMPARE(rig->prompts.asked.front().title, QString());
    QCOMPARE(Entries(control<QListWidget>(vars ? u"list_v"_s : u"list_r"_s)), after);
    QCOMPARE(vars ? VarNames(rig->es) : RuleNames(rig->es), after);
    QCOMPARE(control<QPushButton>(vars ? u"btn_vsubm"_s : u"btn_rsubm"_s)->text(), OK);
}

void tst_EditCB::addingAVariableLeavesTheParentListAlone()
{
    // Adding a variable used to append the last rule name asked for to the parent list, so a
    // name that no rule carries could be picked as a parent.
    QVERIFY(openNew());
    run(u"r"_s, u"+first ok +second"_s);
    run(u"v"_s, u"+v ok"_s);
    QCOMPARE(ComboItems(control<QComboBox>(u"Cmb_parent"_s)), QStringList { u"first"_s });
}

void tst_EditCB::listsAtTheirLimits()
{
    // The answers table has 10000 entries and rule positions are 16-bit: "+" says so instead of
    // adding what a consultation or the file could not carry.
    rig->es.SessionName = u"Большая"_s;
    for (qsizetype i = 0; i < AnswerTable::Size; ++i)
        AddVar(rig->es.VarList, u"v"_s, {}, {}, {});
    for (int i = 0; i < 32766; ++i)
        AddRule(rig->es.RuleList, u"r"_s, {}, {}, u"нет"_s);
    QVERIFY(openLoaded());
    for (const QString &button : { u"btn_varadd"_s, u"btn_radd"_s }) {
        rig->prompts.errors.clear();
        click(button);
        QCOMPARE(rig->prompts.errors.size(), 1);
    }
    QVERIFY(rig->prompts.errors.front().contains(u"32766"_s));
    QCOMPARE(control<QListWidget>(u"list_v"_s)->count(), 10000);
    QCOMPARE(control<QListWidget>(u"list_r"_s)->count(), 32766);
    QCOMPARE(rig->es.VarList.count(), 10000);
    QCOMPARE(rig->editor.VarNextPos, qint16(10001));
    QCOMPARE(rig->editor.RuleNextPos, qint16(32767));

    // One fewer leaves room for one more.
    select(u"list_v"_s, 0);
    click(u"btn_vsubm"_s);
    rig->prompts.answerYesNo(true);
    click(u"btn_vardel"_s);
    run(u"v"_s, u"+last ok"_s);
    QCOMPARE(rig->es.VarList.count(), 10000);
    QCOMPARE(rig->es.VarList.at(10000).VarName(), u"last"_s);
}

void tst_EditCB::goalText()
{
    QVERIFY(openNew());
    auto *goal = control<QLineEdit>(u"txt_g"_s);
    goal->setFocus();
    // What is typed is what is stored: the box takes 50 characters, as the goal keeps.
    const QString typed = QString(30, u'x') + QString(30, u'y');
    QTest::keyClicks(goal, typed);
    QCOMPARE(goal->text(), typed.left(50));
    QCOMPARE(rig->es.GoalText.text(), typed.left(50));
    // Every keystroke is stored, also the ones that shorten the text.
    QTest::keyClick(goal, Qt::Key_Home);
    QTest::keyClick(goal, Qt::Key_Delete);
    QCOMPARE(rig->es.GoalText.text(), typed.mid(1, 49) + u' ');
    goal->selectAll();
    QTest::keyClick(goal, Qt::Key_Backspace);
    QCOMPARE(rig->es.GoalText.text(), Blanks(50));
}

void tst_EditCB::goalBox_data()
{
    QTest::addColumn<QString>("held"); // the goal as held, 50 characters
    QTest::addColumn<QString>("typed"); // typed at the end of the box, in ASCII as QTest types
    QTest::addColumn<QString>("shown"); // the box afterwards
    QTest::addColumn<QString>("stored");

    const QString nuls(50, QChar(u'\0'));
    // The box used to hold all 50 characters with the trailing blanks, so nothing typed at its
    // end was stored.
    QTest::newRow("typed behind a loaded goal")
        << u"Машина"_s + Blanks(44) << u" 2"_s << u"Машина 2"_s << u"Машина 2"_s + Blanks(42);
    QTest::newRow("never entered, looked at") << nuls << QString() << QString() << nuls;
    QTest::newRow("never entered, typed")
        << nuls << u"goal"_s << u"goal"_s << u"goal"_s + Blanks(46);
    QTest::newRow("blanks and NULs behind") << u"цель"_s + Blanks(3) + QString(43, QChar(u'\0'))
                                            << u"!"_s << u"цель!"_s << u"цель!"_s + Blanks(45);
    QTest::newRow("blanks inside kept")
        << u"  а  б"_s + Blanks(44) << QString() << u"  а  б"_s << u"  а  б"_s + Blanks(44);
    QTest::newRow("full goal takes nothing more")
        << QString(50, u'ж') << u"x"_s << QString(50, u'ж') << QString(50, u'ж');
}

void tst_EditCB::goalBox()
{
    QFETCH(QString, held);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    FillNamed(rig->es, 1);
    if (!held.startsWith(QChar(u'\0')))
        rig->es.GoalText.assign(held);
    QVERIFY(openLoaded());
    QCOMPARE(rig->es.GoalText.text(), held);
    auto *goal = control<QLineEdit>(u"txt_g"_s);
    goal->setFocus();
    QTest::keyClick(goal, Qt::Key_End);
    QTest::keyClicks(goal, typed);
    QCOMPARE(goal->text(), shown);
    QCOMPARE(rig->es.GoalText.text(), stored);
}

void tst_EditCB::goalComments_data()
{
    // An answer of Cancelled cancels that input box.
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("stored");

    const QString sixty = QString(60, u'ж');
    const QString old = u"старый"_s + Blanks(44);
    const QString never(50, QChar(u'\0'));
    QTest::newRow("answered") << QStringList { u"Да"_s, u"Может быть"_s, u"Нет"_s }
                              << QStringList { u"Да"_s + Blanks(48), u"Может быть"_s + Blanks(40),
                                               u"Нет"_s + Blanks(47) };
    QTest::newRow("too long or emptied")
        << QStringList { sixty, QString(), u"x"_s }
        << QStringList { sixty.left(50), Blanks(50), u"x"_s + Blanks(49) };
    QTest::newRow("the proposals confirmed") << QStringList { u"старый"_s, u"старый"_s, QString() }
                                             << QStringList { old, old, Blanks(50) };
    // Cancel used to store 50 blanks: a teacher who only looked lost all three comments.
    QTest::newRow("all cancelled") << QStringList(3, Cancelled) << QStringList { old, old, never };
    QTest::newRow("one cancelled") << QStringList { u"новый"_s, Cancelled, QString() }
                                   << QStringList { u"новый"_s + Blanks(45), old, Blanks(50) };
}

void tst_EditCB::goalComments()
{
    QFETCH(QStringList, answers);
    QFETCH(QStringList, stored);
    // The negative comment was never entered.
    rig->es.GoalPlus.assign(u"старый"_s);
    rig->es.GoalZero.assign(u"старый   "_s);
    QVERIFY(openLoaded());
    for (const QString &answer : answers) {
        if (answer == Cancelled)
            rig->prompts.cancelText();
        else
            rig->prompts.answerText(answer);
    }
    rig->prompts.asked.clear();
    click(u"btn_Gexpl"_s);

    const QStringList prompts {
        u"Дайте комментарий в случае положительного результата. НЕ более 50 знаков."_s,
        u"Дайте комментарий в случае нулевого результата. НЕ более 50 знаков."_s,
        u"Дайте комментарий в случае отрицательного результата. НЕ более 50 знаков."_s,
    };
    const QStringList titles { u"Цель+"_s, u"Цель"_s, u"Цель-"_s };
    // Each box proposes the comment as held, without the blanks that fill it up.
    const QStringList proposed { u"старый"_s, u"старый"_s, QString() };
    QCOMPARE(rig->prompts.asked.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(rig->prompts.asked.at(i).text, prompts.at(i));
        QCOMPARE(rig->prompts.asked.at(i).title, titles.at(i));
        QCOMPARE(rig->prompts.asked.at(i).extra, proposed.at(i));
    }
    QCOMPARE(rig->es.GoalPlus.text(), stored.at(0));
    QCOMPARE(rig->es.GoalZero.text(), stored.at(1));
    QCOMPARE(rig->es.GoalMinus.text(), stored.at(2));
}

void tst_EditCB::everyClosingWritesTheFile()
{
    FillNamed(rig->es, 2);
    QVERIFY(openLoaded());
    const QString path = rig->es.SessionPath;
    QVERIFY(QFile::remove(path));
    QAction *consult = rig->action(u"Mconsult"_s);
    consult->setEnabled(false);
    rig->editor.GotInfo = false;

    // Closed by the window system: written, Consult enabled, GotInfo left alone.
    QPointer<EditCB> first = editor();
    first->close();
    QTRY_VERIFY(!first);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), SessionBytes(rig->es));
    file.close();
    QVERIFY(consult->isEnabled());
    QVERIFY(!rig->editor.GotInfo);

    // Finished: the same, and GotInfo set; the next opening shows the knowledge base.
    rig->action(u"Medit"_s)->trigger();
    QVERIFY(QFile::remove(path));
    consult->setEnabled(false);
    run(u"v"_s, u"+C ok"_s);
    click(u"btn_fin"_s);
    QTRY_VERIFY(!editor());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), SessionBytes(rig->es));
    QVERIFY(consult->isEnabled());
    QVERIFY(rig->editor.GotInfo);
    QCOMPARE(VarNames(rig->es), QStringList({ u"A"_s, u"B"_s, u"C"_s }));
}

void tst_EditCB::finishDropsWhatWasNotConfirmed()
{
    QVERIFY(openNew());
    run(u"r"_s, u"+kept ok +dropped"_s);
    run(u"v"_s, u"+kept ok +dropped"_s);
    click(u"btn_fin"_s);
    QTRY_VERIFY(!editor());
    ES reread;
    QVERIFY(LoadSession(reread, rig->es.SessionPath).ok);
    QCOMPARE(VarNames(reread), QStringList { u"kept"_s });
    QCOMPARE(RuleNames(reread), QStringList { u"kept"_s });
    rig->action(u"Medit"_s)->trigger();
    QCOMPARE(Entries(control<QListWidget>(u"list_v"_s)), QStringList { u"kept"_s });
    QCOMPARE(Entries(control<QListWidget>(u"list_r"_s)), QStringList { u"kept"_s });
}

void tst_EditCB::failedSaveKeepsEverything()
{
    // A save that cannot replace the file (here a link was put in its place, which no root
    // rights get past): the old content must stay whole and the knowledge base in memory as
    // edited. A name of 250 bytes did this until the temporary name fitted; now it saves.
    FillNamed(rig->es, 1);
    const QString name = QString(250, u'a') + u".exs"_s;
    QFile file(rig->path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray old = SessionBytes(rig->es);
    QCOMPARE(file.write(old), old.size());
    file.close();
    rig->prompts.answerFile(file.fileName());
    rig->action(u"Mloadelse"_s)->trigger();
    QVERIFY(rig->prompts.errors.isEmpty());
    rig->action(u"Medit"_s)->trigger();
    run(u"v"_s, u"+длинное ok"_s);
    click(u"btn_fin"_s);
    QTRY_VERIFY(!editor());
    QCOMPARE(rig->prompts.errors, QStringList());
    ES saved;
    QVERIFY(LoadSession(saved, file.fileName()).ok);
    QCOMPARE(VarNames(saved), QStringList({ u"A"_s, u"длинное"_s }));

    QFile outside(rig->path(u"outside.exs"_s));
    QVERIFY(file.rename(outside.fileName()));
    QVERIFY(QFile::link(outside.fileName(), rig->path(name)));
    const QByteArray kept = SessionBytes(rig->es);
    rig->action(u"Medit"_s)->trigger();
    run(u"v"_s, u"+новая ok"_s);
    click(u"btn_fin"_s);
    QTRY_VERIFY(!editor());
    QCOMPARE(rig->prompts.errors.size(), 1);
    QVERIFY2(rig->prompts.errors.front().contains(name), qPrintable(rig->prompts.errors.front()));
    QVERIFY(outside.open(QIODevice::ReadOnly));
    QCOMPARE(outside.readAll(), kept);
    outside.close();
    QCOMPARE(VarNames(rig->es), QStringList({ u"A"_s, u"длинное"_s, u"новая"_s }));

    // The next closing tries again; once it can write, the file holds the edits.
    rig->action(u"Medit"_s)->trigger();
    QCOMPARE(Entries(control<QListWidget>(u"list_v"_s)),
             QStringList({ u"A"_s, u"длинное"_s, u"новая"_s }));
    rig->es.SessionPath = rig->path(u"short.exs"_s);
    click(u"btn_fin"_s);
    QTRY_VERIFY(!editor());
    QCOMPARE(rig->prompts.errors.size(), 1);
    ES reread;
    QVERIFY(LoadSession(reread, rig->path(u"short.exs"_s)).ok);
    QCOMPARE(VarNames(reread), QStringList({ u"A"_s, u"длинное"_s, u"новая"_s }));
}

void tst_EditCB::fullDiskKeepsTheOldFile()
{
    SmallDisk disk;
    if (!disk.mounted())
        QSKIP(qPrintable(disk.why()));
    FillNamed(rig->es, 3);
    const QString path = disk.path(u"kb.exs"_s);
    QVERIFY(SaveSession(rig->es, path).ok);
    const QByteArray old = SessionBytes(rig->es);
    rig->prompts.answerFile(path);
    rig->action(u"Mloadelse"_s)->trigger();
    QCOMPARE(rig->prompts.errors, QStringList());
    rig->action(u"Medit"_s)->trigger();
    QVERIFY(disk.fill(0));

    // A full disk once emptied the session file while the finish bar said nothing.
    run(u"v"_s, u"+новая ok"_s);
    click(u"btn_fin"_s);
    QTRY_VERIFY(!editor());
    QCOMPARE(rig->prompts.errors.size(), 1);
    const QString &message = rig->prompts.errors.front();
    QVERIFY2(message.contains(QDir::toNativeSeparators(path))
                 && message.contains(u"нет места на диске"_s),
             qPrintable(message));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
    file.close();
    QCOMPARE(VarNames(rig->es), QStringList({ u"A"_s, u"B"_s, u"C"_s, u"новая"_s }));

    // Once there is room again, the next closing writes the edits.
    QVERIFY(disk.empty());
    rig->action(u"Medit"_s)->trigger();
    click(u"btn_fin"_s);
    QTRY_VERIFY(!editor());
    QCOMPARE(rig->prompts.errors.size(), 1);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), SessionBytes(rig->es));
}

void tst_EditCB::saveRefusesALinkPutInPlace()
{
    // While the editor is open, the session file is swapped for a link to a file elsewhere: the
    // save must not write through it.
    FillNamed(rig->es, 1);
    QVERIFY(openLoaded());
    const QString path = rig->es.SessionPath;
    const QString outside = rig->path(u"outside.exs"_s);
    QFile file(outside);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write("outside\r\n"), 9);
    file.close();
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::link(outside, path));

    run(u"v"_s, u"+новая ok"_s);
    click(u"btn_fin"_s);
    QTRY_VERIFY(!editor());
    QCOMPARE(rig->prompts.errors.size(), 1);
    const QString &message = rig->prompts.errors.front();
    QVERIFY2(message.contains(QDir::toNativeSeparators(path))
                 && message.contains(u"символическая ссылка"_s),
             qPrintable(message));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("outside\r\n"));
    QVERIFY(QFileInfo(path).isSymLink());
    QCOMPARE(VarNames(rig->es), QStringList({ u"A"_s, u"новая"_s }));
}

void tst_EditCB::saveThatChangedTextsSaysSo()
{
    QVERIFY(openNew());
    rig->prompts.answerText(u"снеговик ☃"_s);
    click(u"btn_varadd"_s);
    click(u"btn_vsubm"_s);
    click(u"btn_fin"_s);
    QTRY_VERIFY(!editor());
    QCOMPARE(rig->prompts.errors.size(), 1);
    QVERIFY2(rig->prompts.errors.front().contains(u"«?»: 1"_s),
             qPrintable(rig->prompts.errors.front()));
    // The file is written all the same, and memory keeps the text as typed.
    ES reread;
    QVERIFY(LoadSession(reread, rig->es.SessionPath).ok);
    QCOMPARE(reread.VarList.at(1).VarName(), u"снеговик ?"_s);
    QCOMPARE(rig->es.VarList.at(1).VarName(), u"снеговик ☃"_s);
}

QTEST_MAIN(tst_EditCB)
#include "tst_editcb.moc"
