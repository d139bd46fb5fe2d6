// SPDX-License-Identifier: MIT
// "Почему такие выводы" as a user meets it: opened after a consultation, every rule's row told
// by the inference's own run, the filter, following the answers, saving the text.
#include "CarBase.h"
#include "FolderFiles.h"
#include "MainWindowRig.h"
#include "analysis/Explain.h"
#include "analysis/WhatIf.h"
#include "model/Numbers.h"
#include "service/WhyRulesModel.h"
#include "service/frmWhy.h"
#include "session/CodePage.h"
#include "session/SessionFile.h"
#include "toolkit/LongText.h"

#include <QBrush>
#include <QCheckBox>
#include <QFile>
#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace orvik;

namespace {

// The rows as the table shows them: every cell, and "+" for a row in the listed colours.
QStringList Rows(const QTableView &view)
{
    const QAbstractItemModel &model = *view.model();
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells << model.index(row, column).data().toString();
        const QModelIndex first = model.index(row, 0);
        const bool marked = first.data(Qt::BackgroundRole).isValid()
            && first.data(Qt::FontRole).value<QFont>().bold();
        rows << cells.join(u" | "_s) + (marked ? u" +"_s : QString());
    }
    return rows;
}

QStringList Items(const QListWidget &list)
{
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.item(i)->text();
    return items;
}

} // namespace

class tst_frmWhy : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rows();
    void agreesWithExplain();
    void onlyNotListed();
    void followsTheAnswers();
    void whatWouldChangeIt();
    void save();
    void readingOfTheFile();
    void longTextsShowCut();
    void tabLeavesTheTables();

private:
    // Loads the car base and answers the consultation with the options given (0: skipped).
    void consult(const QList<int> &answers);
    frmWhy *open();

    std::unique_ptr<MainWindowRig> rig;
};

void tst_frmWhy::init()
{
    rig = std::make_unique<MainWindowRig>();
    QVERIFY(rig->folder.isValid());
    QVERIFY(rig->start());
}

void tst_frmWhy::cleanup()
{
    const QString problems = MainWindowRig::finish(rig);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void tst_frmWhy::consult(const QList<int> &answers)
{
    FillCarBase(rig->es);
    QVERIFY(rig->loadAsUser());
    for (const int answer : answers) {
        if (answer > 0)
            rig->click(u"Op%1"_s.arg(answer));
        rig->click(u"btn_next"_s);
    }
}

frmWhy *tst_frmWhy::open()
{
    rig->action(u"Mwhy"_s)->trigger();
    frmWhy *window = rig->window->whyWindow();
    if (window && !QTest::qWaitFor([&] { return !window->updating(); }, 20000))
        return nullptr;
    return window;
}

void tst_frmWhy::rows()
{
    consult({ 1, 3, 3 });
    QVERIFY(rig->window->conclusionsText().contains(u"Бак пуст"_s));
    frmWhy *window = open();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), u"Почему такие выводы"_s);
    // The rules' model is checked at every change it makes.
    QVERIFY(rig->models.watches(window->findChild<QTableView *>(u"Rules"_s)));

    QCOMPARE(
        Items(*window->findChild<QListWidget *>(u"list_answers"_s)),
        QStringList({ u"1. «аккумулятор»: 1 («01.заряжен»)"_s, u"2. «топливо»: 3 («03.на нуле»)"_s,
                      u"3. «шины»: 3 («03.спущены»)"_s }));
    // clang-format off
    QCOMPARE(Rows(*window->findChild<QTableView *>(u"Rules"_s)), QStringList({
        u"1 | Питание | выполнено | 1 раз | 0.5 | .5 +"_s,
        u"2 | Запуск | нет: ответ «03.на нуле», нужен любой, кроме «03.на нуле» | 1 раз, вес не прибавлен | 0.5 | .5 +"_s,
        u"3 | Топливо | выполнено | 1 раз | -1 | -.5 +"_s,
        u"4 | Колёса | выполнено | 1 раз | -1 | -1.5 +"_s,
        u"5 | Чужое | нет: ответ «03.спущены», нужен «01.в норме» | нет: правила «Кузов» нет | 1 | "_s,
    }));
    // clang-format on
    QCOMPARE(window->findChild<QLabel *>(u"l_outcome"_s)->text(),
             u"Итог: значение цели -1.5 в диапазоне [-10; -0.1], рекомендация «Нельзя»."_s);
    QCOMPARE(window->findChild<QLabel *>(u"l_counts"_s)->text(), u"Выведено правил: 4 из 5"_s);
    // The first rule is explained below the table from the start.
    QVERIFY(window->findChild<QPlainTextEdit *>(u"txt_rule"_s)
                ->toPlainText()
                .startsWith(u"1. «Питание», родитель «нет»\n   условие выполнено"_s));
    window->close();
}

void tst_frmWhy::agreesWithExplain()
{
    consult({ 2, 0, 1 });
    // A flag the explanation's own run would clear: the window runs on a copy and leaves it.
    rig->es.RuleList.at(1).setRuleResult(true);
    frmWhy *window = open();
    QVERIFY(window);
    auto *table = window->findChild<QTableView *>(u"Rules"_s);
    auto *text = window->findChild<QPlainTextEdit *>(u"txt_rule"_s);

    auto copy = std::make_unique<ES>(rig->es);
    const Explanation explained = Explain(*copy);
    const std::vector<float> after = GoalValuesAfter(explained);
    QCOMPARE(table->model()->rowCount(), int(explained.rules.size()));
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        const ExplainedRule &rule = explained.rules[size_t(row)];
        const qsizetype p = row + 1;
        const auto cell
            = [&](int column) { return table->model()->index(row, column).data().toString(); };
        QCOMPARE(cell(WhyRulesModel::Condition), RuleConditionBrief(*copy, rule));
        QCOMPARE(cell(WhyRulesModel::Listed), RuleListingBrief(*copy, rule, p));
        QCOMPARE(cell(WhyRulesModel::GoalAfter),
                 rule.listings > 0 ? NumToText(after[size_t(row)]).trimmed() : QString());
        // Selecting a row shows its whole explanation.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(table->model()->index(row, 1)).center());
        QCOMPARE(text->toPlainText(), RuleText(*copy, explained, p).trimmed());
    }
    QCOMPARE(window->findChild<QLabel *>(u"l_outcome"_s)->text(), OutcomeText(*copy, explained));
    QVERIFY(rig->es.RuleList.at(1).RuleResult());
    window->close();
}

void tst_frmWhy::onlyNotListed()
{
    consult({ 1, 1, 3 });
    frmWhy *window = open();
    QVERIFY(window);
    auto *table = window->findChild<QTableView *>(u"Rules"_s);
    const auto numbers = [&] {
        QStringList shown;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            shown << table->model()->index(row, 0).data().toString();
        return shown;
    };
    QCOMPARE(numbers(), QStringList({ u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s }));
    table->selectRow(2); // «Топливо», not listed
    window->findChild<QCheckBox *>(u"chk_notlisted"_s)->click();
    QCOMPARE(numbers(), QStringList({ u"3"_s, u"5"_s }));
    QCOMPARE(table->currentIndex().row(), 0);
    QVERIFY(window->findChild<QPlainTextEdit *>(u"txt_rule"_s)
                ->toPlainText()
                .startsWith(u"3. «Топливо»"_s));
    window->findChild<QCheckBox *>(u"chk_notlisted"_s)->click();
    QCOMPARE(numbers().size(), 5);
    QCOMPARE(table->currentIndex().row(), 2);
    window->close();
}

void tst_frmWhy::followsTheAnswers()
{
    consult({ 1, 1, 1 });
    frmWhy *window = open();
    QVERIFY(window);
    auto *answers = window->findChild<QListWidget *>(u"list_answers"_s);
    QCOMPARE(answers->item(2)->text(), u"3. «шины»: 1 («01.в норме»)"_s);
    rig->click(u"Op3"_s); // the question on show is the last one
    QTRY_COMPARE(answers->item(2)->text(), u"3. «шины»: 3 («03.спущены»)"_s);
    QTRY_VERIFY(!window->updating());
    QCOMPARE(Rows(*window->findChild<QTableView *>(u"Rules"_s)).at(3),
             u"4 | Колёса | выполнено | 1 раз | -1 | 0 +"_s);
    window->close();
}

// Beside the answers: the fewest changed answers per other recommendation, as WhatIf finds them,
// following the answers.
void tst_frmWhy::whatWouldChangeIt()
{
    consult({ 1, 1, 1 });
    frmWhy *window = open();
    QVERIFY(window);
    auto *changes = window->findChild<QTreeWidget *>(u"list_whatif"_s);
    QVERIFY(changes);
    const auto lines = [&] {
        QStringList shown;
        for (int i = 0; i < changes->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = changes->topLevelItem(i);
            shown << item->text(0) + (item->font(0).bold() ? u" +"_s : QString());
            for (int j = 0; j < item->childCount(); ++j)
                shown << u"   "_s + item->child(j)->text(0);
        }
        return shown;
    };
    // clang-format off
    QCOMPARE(lines(), QStringList({
        u"Сейчас: значение цели 1, рекомендация «Можно ехать»."_s,
        u"Рекомендация «Нельзя» (значение цели в [-10; -0.1]): хватит одного изменённого ответа, например: +"_s,
        u"   2. «топливо»: «03.на нуле» вместо «01.полный бак» — значение цели -.5"_s,
        u"Рекомендация «Проверьте» (значение цели в (-0.1; 0.1]): хватит одного изменённого ответа, например: +"_s,
        u"   1. «аккумулятор»: «02.слабый» вместо «01.заряжен» — значение цели 0"_s,
        u"   1. «аккумулятор»: «03.сел» вместо «01.заряжен» — значение цели 0"_s,
        u"   3. «шины»: «03.спущены» вместо «01.в норме» — значение цели 0"_s,
    }));
    // clang-format on
    auto copy = std::make_unique<ES>(rig->es);
    QCOMPARE(WhatIfText(*copy, *window->whatIf()).count(u'\n'), lines().size() + 1);

    // Another answer: the fuel at empty leaves two changes short of going.
    rig->click(u"btn_prev"_s);
    rig->click(u"Op3"_s);
    QTRY_VERIFY(changes->topLevelItem(0)->text(0).startsWith(u"Сейчас: значение цели -.5"_s));
    QTRY_VERIFY(!window->updating());
    QVERIFY(lines().contains(u"Рекомендация «Можно ехать» (значение цели в (0.1; 10]): хватит "
                             u"одного изменённого ответа, например: +"_s));
    window->close();
}

void tst_frmWhy::save()
{
    consult({ 1, 3, 3 });
    frmWhy *window = open();
    QVERIFY(window);
    const QString path = rig->path(u"почему.txt"_s);
    rig->prompts.answerSaveFile(path);
    window->findChild<QPushButton *>(u"btn_save"_s)->click();
    QCOMPARE(rig->prompts.errors, QStringList());
    QCOMPARE(rig->prompts.asked.back().text, rig->path(u"base-пояснение.txt"_s));
    QCOMPARE(rig->prompts.asked.back().extra, u"*.txt"_s);

    auto copy = std::make_unique<ES>(rig->es);
    const Explanation explained = Explain(*copy);
    const QString text = QString::fromUtf8(readAll(path));
    QCOMPARE(text, ConsultationReport(*copy, explained));
    QVERIFY(text.startsWith(u"Ответы:\n1. «аккумулятор»: 1 («01.заряжен»)\n"_s));
    QVERIFY(text.contains(u"\nВыводы: \n 1. Заряжен\n"_s));
    QVERIFY(text.endsWith(u"рекомендация «Нельзя».\n"_s));

    // Never over the knowledge base; over another file only when the user agrees.
    rig->prompts.answerSaveFile(rig->path(u"base.exs"_s));
    window->findChild<QPushButton *>(u"btn_save"_s)->click();
    QCOMPARE(rig->prompts.errors.size(), 1);
    QVERIFY(rig->prompts.errors.front().contains(u"файл сессии"_s));
    ES loaded;
    QVERIFY(LoadSession(loaded, rig->path(u"base.exs"_s)).ok);
    rig->prompts.answerSaveFile(path);
    rig->prompts.answerYesNo(false);
    window->findChild<QPushButton *>(u"btn_save"_s)->click();
    QCOMPARE(rig->prompts.asked.back().text, u"Файл «%1» уже есть. Заменить его?"_s.arg(path));
    window->close();
}

// A rule name of a million characters kept the window from the user for a minute, laying out
// one unbroken line in the box below the table.
// The window tells how the program read a condition and a file a comma split, in the sentences
// of orvik-kb consult --why.
void tst_frmWhy::readingOfTheFile()
{
    ES written;
    written.SessionName = u"Чтение"_s;
    AddVar(written.VarList, u"цвет"_s, u"01.красный"_s, u"02.зелёный"_s, QString());
    AddRule(written.RuleList, u"р1"_s, u"(цвет) != (красный) [1]"_s, u"Виден, яркий"_s, u"нет"_s);
    QByteArray bytes = SessionBytes(written);
    // Saved by a writer that knows no quotes.
    bytes.replace(sessionfile::EncodedText(u"\"Виден, яркий\""_s),
                  sessionfile::EncodedText(u"Виден, яркий"_s));
    QFile file(rig->path(u"comma.exs"_s));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    rig->prompts.answerFile(file.fileName());
    rig->action(u"Mloadelse"_s)->trigger();
    QVERIFY(rig->prompts.errors.isEmpty());
    rig->click(u"Op1"_s);
    rig->click(u"btn_next"_s);

    frmWhy *window = open();
    QVERIFY(window);
    const QString text = window->findChild<QPlainTextEdit *>(u"txt_rule"_s)->toPlainText();
    QVERIFY2(text.startsWith(u"Файл прочитан так, как его читает программа: в объяснении правила "
                             u"«р1» (строка 15) стоит запятая"_s),
             qPrintable(text));
    QVERIFY2(text.contains(u"\n   чтение условия: «!=» читается как «=», потому что «не равно» "
                           u"пишется только «<>»: условие выполняется, когда ответ равен "
                           u"значению\n"_s),
             qPrintable(text));
    QVERIFY(text.contains(u"\n   чтение файла: в объяснении правила «р1» (строка 15)"_s));
    window->close();
}

void tst_frmWhy::longTextsShowCut()
{
    FillCarBase(rig->es);
    const QString name = QString(3 * LongTextCut, u'п') + u"итание"_s;
    const QString value = u"01.заряжен"_s + QString(3 * LongTextCut, u'н');
    rig->es.RuleList.at(1).setRuleName(name);
    rig->es.RuleList.at(2).setRuleParent(name);
    rig->es.VarList.at(1).setvar1(value);
    QVERIFY(rig->loadAsUser());
    rig->click(u"Op1"_s);
    frmWhy *window = open();
    QVERIFY(window);
    auto *table = window->findChild<QTableView *>(u"Rules"_s);
    const QString cutName = name.left(LongTextCut - 1) + CutMark;
    QCOMPARE(table->model()->index(0, WhyRulesModel::Name).data().toString(), cutName);
    QVERIFY(Rows(*table).at(1).endsWith(u"| 1 раз | 0.5 | 1 +"_s)); // still under its parent
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        for (int column = 0; column < table->model()->columnCount(); ++column) {
            const QModelIndex index = table->model()->index(row, column);
            QVERIFY(!IsLong(index.data().toString()));
            QVERIFY(!IsLong(index.data(Qt::ToolTipRole).toString()));
        }
    }
    const QString box = window->findChild<QPlainTextEdit *>(u"txt_rule"_s)->toPlainText();
    QVERIFY(box.startsWith(u"1. «"_s + cutName + u"», родитель «нет»"_s));
    QVERIFY(!IsLong(box));
    const QString answer = window->findChild<QListWidget *>(u"list_answers"_s)->item(0)->text();
    QCOMPARE(answer, u"1. «аккумулятор»: 1 («"_s + value.left(LongTextCut - 1) + CutMark + u"»)"_s);

    // The knowledge base and what the window saves keep the texts whole.
    QCOMPARE(rig->es.RuleList.at(1).RuleName(), name);
    const QString path = rig->path(u"почему.txt"_s);
    rig->prompts.answerSaveFile(path);
    window->findChild<QPushButton *>(u"btn_save"_s)->click();
    auto copy = std::make_unique<ES>(rig->es);
    QCOMPARE(QString::fromUtf8(readAll(path)), ConsultationReport(*copy, Explain(*copy)));
    QVERIFY(QString::fromUtf8(readAll(path)).contains(u"1. «"_s + name + u"», родитель «нет»"_s));
    window->close();
}

// Tab went from cell to cell of the rules and never left the table.
void tst_frmWhy::tabLeavesTheTables()
{
    consult({ 1, 3, 3 });
    frmWhy *window = open();
    QVERIFY(window);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto *answers = window->findChild<QListWidget *>(u"list_answers"_s);
    auto *table = window->findChild<QTableView *>(u"Rules"_s);
    auto *box = window->findChild<QPlainTextEdit *>(u"txt_rule"_s);
    QTRY_COMPARE(QApplication::focusWidget(), table);
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(table->currentIndex().row(), 1);
    QTest::keyClick(table, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::keyClick(box, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != box); // the box takes no tab either
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), table);
    QCOMPARE(table->currentIndex().row(), 1);
    // Above the table, from right to left: the changes, then the answers.
    auto *changes = window->findChild<QTreeWidget *>(u"list_whatif"_s);
    QTest::keyClick(table, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), changes);
    QTest::keyClick(changes, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), answers);
    QTest::keyClick(answers, Qt::Key_Tab);
    QTest::keyClick(changes, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), table);
    window->close();
}

QTEST_MAIN(tst_frmWhy)
#include "tst_frmwhy.moc"
