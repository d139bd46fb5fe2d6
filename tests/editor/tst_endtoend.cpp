// SPDX-License-Identifier: MIT
// A whole road through the program as a user takes it: a new session built in the editor,
// its file, loading it again, a consultation and the goal tree.
#include "MainWindowRig.h"
#include "editor/EditCB.h"
#include "goaltree/Fview.h"
#include "model/Numbers.h"
#include "toolkit/TextBox.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringEncoder>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

// Goal texts are held at a width of 50 characters: «Покупать» has 8, so 42 spaces follow it. A
// text of 50 characters or more comes back as it is, since QString makes an empty string from a
// count of zero or less.
QString Padded(const QString &text)
{
    return text + QString(50 - text.size(), u' ');
}

// The tree as indented lines: the text, its colour when it has one of its own, "open" for an
// expanded node and "selected" for the current one.
void Outline(const QTreeWidget *tree, QTreeWidgetItem *item, qsizetype depth, QStringList &out)
{
    QString line = QString(depth * 2, u' ') + u'«' + item->text(0) + u'»';
    const QBrush brush = item->foreground(0);
    // An item with no colour set returns a default brush, whose style is NoBrush; its line then
    // carries no rgb part.
    if (brush.style() != Qt::NoBrush) {
        const QColor c = brush.color();
        line += u" rgb(%1,%2,%3)"_s.arg(c.red()).arg(c.green()).arg(c.blue());
    }
    if (item->isExpanded())
        line += u" open"_s;
    if (tree->currentItem() == item && item->isSelected())
        line += u" selected"_s;
    // The line is stored before the node is opened below, so "open" tells the state the window
    // left, not the one made by this walk.
    out << line;
    // The window makes a node's children when it is first opened.
    if (!item->isExpanded() && item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator) {
        // Opening makes the children and closing puts the node back as it was. This must come
        // before the loop, which reads childCount() afterwards.
        item->setExpanded(true);
        item->setExpanded(false);
    }
    for (int i = 0; i < item->childCount(); ++i)
        Outline(tree, item->child(i), depth + 1, out);
}

} // namespace

class tst_EndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void buildSaveLoadConsultAndView();

private:
    // Returns null when no child has this name and type; the warning then puts the missing name in
    // the log.
    template<typename Widget>
    Widget *in(QWidget *window, const QString &name)
    {
        auto *widget = window->findChild<Widget *>(name);
        if (!widget)
            qWarning("no control %s", qPrintable(name));
        return widget;
    }
};

// The steps lean on each other: the file made in the first half is the input of the second. A
// failed QVERIFY or QCOMPARE leaves the function at once, and the unique_ptr members of this scope
// then destroy the rigs.
void tst_EndToEnd::buildSaveLoadConsultAndView()
{
    auto rig = std::make_unique<MainWindowRig>();
    QVERIFY(rig->start());

    // Answers are given before the action that asks for them, because trigger() runs the connected
    // slots before it returns.
    rig->prompts.answerText(u"Авто"_s);
    rig->action(u"Mcreatesession"_s)->trigger();
    // QPointer turns null when the editor is destroyed, which is what the wait after btn_fin looks
    // for.
    QPointer<EditCB> editor = rig->window->editorWindow();
    QVERIFY(editor);
    const auto press = [&](const QString &name) {
        QTest::mouseClick(in<QPushButton>(editor, name), Qt::LeftButton);
    };

    const struct
    {
        QString name;
        QString values[3];
    } variables[] = {
        { u"цвет"_s, { u"01.красный"_s, u"02.зелёный"_s, u"03.синий"_s } },
        { u"размер"_s, { u"01.малый"_s, u"02.большой"_s, QString() } },
    };
    for (const auto &variable : variables) {
        rig->prompts.answerText(variable.name);
        press(u"btn_varadd"_s);
        // All three fields are set, even with an empty value, so «синий» from the first variable
        // can't stay in the second. The empty third value shows up as a blank line in the file.
        for (int k = 0; k < 3; ++k)
            in<QLineEdit>(editor, u"txt_var%1"_s.arg(k + 1))->setText(variable.values[k]);
        press(u"btn_vsubm"_s);
    }

    const struct
    {
        QString name;
        QString condition;
        QString explanation;
        int parentItem; // the item picked from the parent list, -1 to leave "нет"
    } rules[] = {
        { u"Красный"_s, u"(цвет)  =  (красный)  [0.5]"_s, u"Машина красная"_s, -1 },
        { u"Большой"_s, u"(размер)  =  (большой)  [0.25]"_s, u"Машина большая"_s, 0 },
        { u"Синий"_s, u"(цвет)  =  (синий)  [-1]"_s, u"Машина синяя"_s, -1 },
    };
    for (const auto &rule : rules) {
        rig->prompts.answerText(rule.name);
        press(u"btn_radd"_s);
        SetBoxText(in<QPlainTextEdit>(editor, u"txt_rule"_s), rule.condition);
        SetBoxText(in<QPlainTextEdit>(editor, u"txt_rdesc"_s), rule.explanation);
        // Index 0 is «Красный», the first rule added, so the file names it as the parent of
        // «Большой».
        if (rule.parentItem >= 0)
            in<QComboBox>(editor, u"Cmb_parent"_s)->setCurrentIndex(rule.parentItem);
        press(u"btn_rsubm"_s);
    }

    in<QLineEdit>(editor, u"txt_g"_s)->setText(u"Покупка машины"_s);
    // The three answers are used in this order, and the file lists them so below the goal.
    rig->prompts.answerText(u"Покупать"_s);
    rig->prompts.answerText(u"Подумать"_s);
    rig->prompts.answerText(u"Не покупать"_s);
    press(u"btn_Gexpl"_s);
    press(u"btn_fin"_s);
    // Runs the event loop until the editor is gone; the file is read only after that.
    QTRY_VERIFY(!editor);

    // The file, byte for byte.
    const QString expected = u"Авто\r\nGOAL\r\n"_s + Padded(u"Покупка машины"_s) + u"\r\n"_s
        + Padded(u"Покупать"_s) + u"\r\n"_s + Padded(u"Подумать"_s) + u"\r\n"_s
        + Padded(u"Не покупать"_s)
        + u"\r\n 2 \r\n"
          u"цвет\r\n01.красный\r\n02.зелёный\r\n03.синий\r\n"
          u"размер\r\n01.малый\r\n02.большой\r\n\r\n"
          u" 3 \r\n"
          u"Красный\r\n(цвет)  =  (красный)  [0.5]\r\nМашина красная\r\nнет\r\n"
          u"Большой\r\n(размер)  =  (большой)  [0.25]\r\nМашина большая\r\nКрасный\r\n"
          u"Синий\r\n(цвет)  =  (синий)  [-1]\r\nМашина синяя\r\nнет\r\n"
          u"END\r\n"_s;
    QStringEncoder cp1251("windows-1251");
    const QByteArray bytes = cp1251.encode(expected);
    // A character with no place in windows-1251 would make the expected bytes themselves wrong, so
    // this is checked before they are compared.
    QVERIFY(!cp1251.hasError());
    QFile file(rig->path(u"Авто.exs"_s));
    // Opened without QIODevice::Text, so the \r\n pairs reach the comparison unchanged.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
    file.close();

    // Loaded again by a program started afresh from the same folder, consulted: red and big.
    auto second = std::make_unique<MainWindowRig>();
    // The copy is made before the first rig is finished, as the source path belongs to it, and
    // before the second starts.
    QVERIFY(file.copy(second->path(u"Авто.exs"_s)));
    QString problems = MainWindowRig::finish(rig);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
    QVERIFY(second->start());
    second->action(u"MloadSession"_s)->trigger();
    QCOMPARE(second->window->windowTitle(), u"Orvik (Авто)."_s);
    QCOMPARE(second->es.VarList.count(), 2);
    // Op1 picks «красный» for «цвет»; Op2 below picks «большой» for «размер».
    second->click(u"Op1"_s);
    second->click(u"btn_next"_s);
    // With two variables the second question is the last, so the button changes its text after one
    // answer.
    QCOMPARE(second->child<QPushButton>(u"btn_next"_s)->text(), u"Закончить ввод"_s);
    second->click(u"Op2"_s);
    second->click(u"btn_next"_s);
    // The rules met give 0.5 + 0.25 = 0.75, which leads to the first of the three answers. «Синий»
    // with its -1 isn't met and stays out. The answer keeps the padding it has in the file.
    QCOMPARE(second->window->conclusionsText(),
             u"Выводы: \r\n 1. Машина красная\r\n 2. Машина большая\r\n\r\nЗначение цели: "_s
                 + NumToText(0.75f) + u"\r\nORVIK рекоммендует: "_s + Padded(u"Покупать"_s));

    // The goal tree of the loaded session.
    second->action(u"Mbuild"_s)->trigger();
    Fview *view = second->window->treeWindow();
    QVERIFY(view);
    auto *tree = in<QTreeWidget>(view, u"Tree"_s);
    QVERIFY(tree);
    QStringList outline;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        Outline(tree, tree->topLevelItem(i), 0, outline);
    // Two spaces stand for one level: «Большой» lies under its parent «Красный», beside the
    // variable that rule tests. Only the goal is open at first, and the selected node is its last
    // child, with an empty text.
    const QStringList expectedOutline {
        u"«Цель: "_s + Padded(u"Покупка машины"_s) + u"» rgb(100,0,0) open"_s,
        u"  «Правило: Красный»"_s,
        u"    «- цвет» rgb(0,100,0)"_s,
        u"    «Правило: Большой»"_s,
        u"      «- размер» rgb(0,100,0)"_s,
        u"  «Правило: Синий»"_s,
        u"    «- цвет» rgb(0,100,0)"_s,
        u"  «» selected"_s,
    };
    QCOMPARE(outline, expectedOutline);

    problems = MainWindowRig::finish(second);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

// The class is declared in a .cpp file, so its moc output has to be included here for Q_OBJECT to
// link.
QTEST_MAIN(tst_EndToEnd)
#include "tst_endtoend.moc"
