// SPDX-License-Identifier: MIT
#include "EditCB.h"

#include "editor/frmFind.h"
#include "model/AnswerTable.h"
#include "session/Recovery.h"
#include "session/SessionFile.h"
#include "toolkit/Controls.h"
#include "toolkit/LongText.h"
#include "toolkit/Look.h"
#include "toolkit/Prompts.h"
#include "toolkit/ScreenFit.h"
#include "toolkit/TextBox.h"
#include "toolkit/Twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>

#include <limits>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

// The designed inner area, in twips.
constexpr float InnerWidthTwips = 7965;
constexpr float InnerHeightTwips = 9285;
constexpr float LeftTwips = 420;
constexpr float TopTwips = 1005;

// Every answer of a consultation has its entry in the answers table, so no more variables fit.
constexpr qsizetype MaxVariables = AnswerTable::Size;
// Positions are 16-bit, and the next free one must still be one.
constexpr qsizetype MaxRules = std::numeric_limits<qint16>::max() - 1;

QString OkCaption()
{
    //: the OK buttons of the editor (in Russian with the Cyrillic letters О and К)
    return EditCB::tr("ОК");
}

QString ChangeCaption()
{
    //: the OK buttons of the editor while an entry is being changed
    return EditCB::tr("Изменить");
}
// The condition a new rule starts from. The box starts with a line break after it; every later
// reset puts in the text alone.
QString StartingCondition()
{
    //: the template of a new rule's condition: (variable) operator (value) [weight]
    return EditCB::tr("(переменная)  =  (значение)  [0]");
}

// Replaces the record at position p, keeping its place in the list.
template<typename Record>
void ReplaceAt(OrderedList<Record> &list, qsizetype p, Record record)
{
    list.removeAt(p);
    if (p == list.count() + 1)
        list.append(std::move(record));
    else
        list.insertBefore(p, std::move(record));
}

QPushButton *MakeButton(QWidget *parent, const QString &name, const QString &caption, float left,
                        float top, float width, float height, TwipsPerPixel scale)
{
    auto *button = MakeControl<QPushButton>(parent, name, left, top, width, height, scale);
    button->setText(caption);
    PressOnEnter(button);
    return button;
}

// A label of this window: a lighter panel behind the controls it captions.
QLabel *MakePanel(QWidget *parent, const QString &name, const QString &text, float left, float top,
                  float width, float height, TwipsPerPixel scale)
{
    QLabel *label = MakeLabel(parent, name, text, left, top, width, height, LightGrey, scale);
    label->setWordWrap(true);
    return label;
}

// The delete question with the name of the entry it is about on its own line, so the user sees
// which one goes: the highlight in the list is easily out of sight, or on an entry picked long
// before.
QString DeleteQuestion(const QString &question, const QListWidget *list, int row)
{
    //: %1 is a delete question, %2 the name of the entry it is about
    return EditCB::tr("%1\n«%2»").arg(question, list->item(row)->text());
}

QString SaveWarning(const SaveReport &report, const QString &path)
{
    QStringList changes;
    if (report.unencodable > 0)
        changes << EditCB::tr("знаков, которых нет в кодировке Windows-1251, записано как «?»: %1")
                       .arg(report.unencodable);
    if (report.replacedQuotes > 0)
        changes << EditCB::tr("кавычек внутри текстов в кавычках записано как «”»: %1")
                       .arg(report.replacedQuotes);
    if (changes.isEmpty())
        return {};
    //: %1 is the session file, %2 the list of what was written otherwise
    return EditCB::tr("Сессия сохранена в файл «%1», но не всё в нём записано как введено: %2. "
                      "В памяти программы тексты остались как были.")
        .arg(QDir::toNativeSeparators(path), changes.join(u"; "_s));
}

} // namespace

EditCB::EditCB(ES &es, EditorState &state, Prompts &prompts, QWidget *parent)
    : QWidget(parent)
    , m_es(es)
    , m_state(state)
    , m_prompts(prompts)
    , m_vars(state.VarEditPos, state.VarNextPos)
    , m_rules(state.RuleEditPos, state.RuleNextPos)
{
    setObjectName(u"EditCB"_s);
    setWindowTitle(tr("Редактировать экспертную систему."));
    setWindowIcon(ProgramIcon());
    setFont(DesignFont(u"MS Sans Serif"_s, 8.25));
    // A fixed border and no buttons in the title bar: the window is closed by its finish bar.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    const TwipsPerPixel scale = ScreenTwips(this);
    setFixedSize(TwipsToPixelsX(InnerWidthTwips, scale), TwipsToPixelsY(InnerHeightTwips, scale));
    // Counted from the screen's corner, like the about box, not placed by the window system.
    const QScreen *where = screen();
    const QPoint origin = where ? where->availableGeometry().topLeft() : QPoint();
    move(origin + QPoint(TwipsToPixelsX(LeftTwips, scale), TwipsToPixelsY(TopTwips, scale)));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Silver);
    setPalette(palette);
    setAutoFillBackground(true);

    m_recoveryTimer = new QTimer(this);
    m_recoveryTimer->setObjectName(u"recoveryTimer"_s);
    m_recoveryTimer->setSingleShot(true);
    m_recoveryTimer->setInterval(RecoveryDelayMs);
    connect(m_recoveryTimer, &QTimer::timeout, this, &EditCB::writeRecovery);

    buildControls();
    buildActions();
    FitToScreen(this);
    open();
}

void EditCB::buildControls()
{
    const TwipsPerPixel s = ScreenTwips(this);

    QGroupBox *top = MakeFrame(this, u"fr_content"_s, tr("Содержание"), 0, 0, 7935, 3255, s);
    MakePanel(top, u"Label1"_s, tr("Список переменных"), 120, 240, 3615, 2475, s);
    m_listV = MakeControl<QListWidget>(top, u"list_v"_s, 120, 480, 3615, 1815, s);
    m_listV->setAccessibleName(tr("Список переменных"));
    m_varAdd = MakeButton(top, u"btn_varadd"_s, u"+"_s, 180, 2400, 375, 255, s);
    m_varDel = MakeButton(top, u"btn_vardel"_s, u"-"_s, 660, 2400, 375, 255, s);
    MakePanel(top, u"Label2"_s, tr("Список правил"), 3960, 240, 3735, 2475, s);
    m_listR = MakeControl<QListWidget>(top, u"list_r"_s, 3960, 480, 3735, 1815, s);
    m_listR->setAccessibleName(tr("Список правил"));
    m_ruleAdd = MakeButton(top, u"btn_radd"_s, u"+"_s, 4020, 2400, 375, 255, s);
    m_ruleDel = MakeButton(top, u"btn_rdel"_s, u"-"_s, 4440, 2400, 375, 255, s);
    MakePanel(top, u"Label3"_s, tr("Цель: "), 120, 2880, 7575, 255, s);
    m_goal = MakeControl<QLineEdit>(top, u"txt_g"_s, 960, 2880, 4095, 285, s);
    m_goal->setAccessibleName(tr("Цель"));
    // What is typed is what is stored: the goal keeps 50 characters, so the box takes no more.
    m_goal->setMaxLength(int(FixedText::Width));
    m_goalComments = MakeButton(top, u"btn_Gexpl"_s, tr("Пояснить цель"), 5100, 2880, 2535, 255, s);

    QGroupBox *middle
        = MakeFrame(this, u"fr_var"_s, tr("Свойства переменной"), 0, 3300, 7935, 2295, s);
    MakePanel(middle, u"Label4"_s, tr("Имя"), 120, 240, 3015, 255, s);
    m_varName = MakeControl<QLineEdit>(middle, u"txt_vname"_s, 960, 240, 2175, 285, s);
    m_varName->setAccessibleName(tr("Имя переменной"));
    m_varName->setEnabled(false);
    MakePanel(middle, u"Label5"_s,
              tr("Значения (формат: XX.название, где XX - вес для данного названия) Пустая "
                 "строка, если значений нет."),
              120, 540, 7695, 1395, s);
    const float valueTops[3] = { 960, 1260, 1560 };
    for (int k = 0; k < 3; ++k) {
        m_values[k] = MakeControl<QLineEdit>(middle, u"txt_var%1"_s.arg(k + 1), 180, valueTops[k],
                                             7515, 315, s);
        //: the accessible name of a value box: %1 is 1, 2 or 3
        m_values[k]->setAccessibleName(tr("Значение %1").arg(k + 1));
        m_values[k]->setAccessibleDescription(
            tr("Значения (формат: XX.название, где XX - вес для данного названия) Пустая "
               "строка, если значений нет."));
    }
    m_varOK = MakeButton(middle, u"btn_vsubm"_s, OkCaption(), 6600, 1980, 1215, 255, s);
    m_varOK->setEnabled(false);

    QGroupBox *bottom
        = MakeFrame(this, u"fr_rule"_s, tr("Свойства правила"), 0, 5640, 7935, 3315, s);
    MakePanel(bottom, u"Label7"_s, tr("Имя"), 120, 240, 3015, 255, s);
    m_ruleName = MakeControl<QLineEdit>(bottom, u"txt_rname"_s, 960, 240, 2175, 285, s);
    m_ruleName->setAccessibleName(tr("Имя правила"));
    m_ruleName->setEnabled(false);
    MakePanel(bottom, u"Label9"_s, tr("Родитель"), 3240, 240, 4575, 315, s);
    m_parent = MakeControl<QComboBox>(bottom, u"Cmb_parent"_s, 4260, 240, 3555, 315, s);
    m_parent->setAccessibleName(tr("Родитель"));
    m_parent->setEditable(true);
    // Its items are rule names only: Enter must not add what was typed, and no completion may
    // turn a typed parent into a longer rule name.
    m_parent->setInsertPolicy(QComboBox::NoInsert);
    m_parent->setCompleter(nullptr);
    m_parent->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_parent->setEditText(QString::fromUtf16(RootParent));
    MakePanel(bottom, u"Label6"_s,
              tr("Формат ввода: (переменная)__ >,<,=,<> __(значение)_цель_[-1...1]"), 120, 600,
              7695, 1095, s);
    m_condition = MakeControl<QPlainTextEdit>(bottom, u"txt_rule"_s, 180, 840, 7515, 795, s);
    m_condition->setAccessibleName(tr("Условие"));
    m_condition->setAccessibleDescription(
        tr("Формат ввода: (переменная)__ >,<,=,<> __(значение)_цель_[-1...1]"));
    // Long lines wrap, so only the vertical bar is ever needed.
    m_condition->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_condition->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_condition->setTabChangesFocus(true);
    SetBoxText(m_condition, StartingCondition() + u"\r\n"_s);
    MakePanel(bottom, u"Label8"_s, tr("Поясните правило:"), 120, 1800, 7755, 1095, s);
    m_explanation = MakeControl<QPlainTextEdit>(bottom, u"txt_rdesc"_s, 180, 2040, 7575, 735, s);
    m_explanation->setAccessibleName(tr("Пояснение правила"));
    m_explanation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_explanation->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_explanation->setTabChangesFocus(true);
    m_ruleOK = MakeButton(bottom, u"btn_rsubm"_s, OkCaption(), 6600, 2940, 1215, 255, s);
    m_ruleOK->setEnabled(false);

    m_finish = MakeButton(this, u"btn_fin"_s, tr("ЗАКОНЧИТЬ ВВОД"), 0, 9000, 7935, 255, s);
    MakeRedFace(m_finish);

    // Every entry is one line of the same font; the lists need not measure 40000 names.
    m_listV->setUniformItemSizes(true);
    m_listR->setUniformItemSizes(true);
    m_vars.attach(m_listV);
    m_rules.attach(m_listR);

    connect(m_varAdd, &QPushButton::clicked, this, &EditCB::addVariable);
    connect(m_varOK, &QPushButton::clicked, this, &EditCB::confirmVariable);
    connect(m_varDel, &QPushButton::clicked, this, &EditCB::deleteVariable);
    connect(m_ruleAdd, &QPushButton::clicked, this, &EditCB::addRule);
    connect(m_ruleOK, &QPushButton::clicked, this, &EditCB::confirmRule);
    connect(m_ruleDel, &QPushButton::clicked, this, &EditCB::deleteRule);
    connect(m_goal, &QLineEdit::textChanged, this, &EditCB::storeGoal);
    connect(m_goalComments, &QPushButton::clicked, this, &EditCB::askGoalComments);
    connect(m_finish, &QPushButton::clicked, this, &EditCB::finish);

    // A selection comes by mouse or by the arrow keys; a click on the entry already selected
    // selects it again, so its record is shown anew. Taking the focus selects nothing.
    connect(m_listV, &QListWidget::itemSelectionChanged, this,
            [this] { selectVariable(m_vars.selectedRow()); });
    connect(m_listV, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { selectVariable(m_listV->row(item)); });
    connect(m_listR, &QListWidget::itemSelectionChanged, this,
            [this] { selectRule(m_rules.selectedRow()); });
    connect(m_listR, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { selectRule(m_listR->row(item)); });
}

void EditCB::open()
{
    m_es.GoalValue = 0.0f;
    m_vars.reset();
    m_rules.reset();
    // A new session opens with empty lists. A knowledge base that already holds records is
    // always shown, so that the lists mirror it and every position names the right record.
    if (!m_state.GotInfo && m_es.VarList.isEmpty() && m_es.RuleList.isEmpty())
        return;
    fillLists();

    // Without the blanks (or NULs) that fill the goal up to 50 characters: with them the box
    // would be full, and whatever is typed at its end lost. Shown, it is not stored again, so
    // the goal stays exactly as held.
    const QSignalBlocker quiet(m_goal);
    m_goal->setText(m_es.GoalText.unpadded());
}

void EditCB::fillLists()
{
    fillVariables();
    fillRules();
}

void EditCB::fillVariables()
{
    QStringList names;
    names.reserve(m_es.VarList.count());
    // A long name is shown cut; a parent picked from the list is the whole name all the same.
    for (const ORVvar &var : m_es.VarList)
        names << CutLong(var.VarName());
    m_vars.rebuild(names);
}

void EditCB::fillRules()
{
    QStringList names;
    names.reserve(m_es.RuleList.count());
    for (const ORVrule &rule : m_es.RuleList)
        names << CutLong(rule.RuleName());
    m_rules.rebuild(names);
    if (m_parent->count() == 0) {
        m_parent->addItems(names);
        for (qsizetype p = 1; p <= m_es.RuleList.count(); ++p) {
            if (const QString &name = m_es.RuleList.at(p).RuleName(); IsLong(name))
                m_parent->setItemData(int(p - 1), name);
        }
    } else {
        completeParentItems();
    }
    setParentText(QString::fromUtf16(RootParent));
}

void EditCB::showVariable(qsizetype p)
{
    if (p < 1 || p > m_vars.records())
        return;
    const int row = int(p - 1);
    // A selection that does not change sends no signal; the record is shown anew all the same.
    const bool selected = m_vars.selectedRow() == row;
    m_listV->setCurrentRow(row);
    m_listV->scrollToItem(m_listV->item(row));
    if (selected)
        selectVariable(row);
}

void EditCB::showRule(qsizetype p)
{
    if (p < 1 || p > m_rules.records())
        return;
    const int row = int(p - 1);
    const bool selected = m_rules.selectedRow() == row;
    m_listR->setCurrentRow(row);
    m_listR->scrollToItem(m_listR->item(row));
    if (selected)
        selectRule(row);
}

// --- variables -----------------------------------------------------------------------------

void EditCB::addVariable()
{
    if (m_es.VarList.count() >= MaxVariables) {
        m_prompts.showError(this,
                            tr("В экспертной системе уже %1 переменных: больше программа не может "
                               "спросить. Переменная не добавлена.")
                                .arg(MaxVariables),
                            {});
        return;
    }
    m_state.NewVarName = m_prompts.askText(this, tr("Введите имя переменной"), {}, {});
    m_vars.startAdd(CutLong(m_state.NewVarName));
    SetKeptText(m_varName, m_state.NewVarName);
    m_varOK->setEnabled(true);
    m_varOK->setText(OkCaption());
    m_varOK->setFocus();
}

void EditCB::selectVariable(int row)
{
    if (!m_vars.startChange(row))
        return;
    m_varOK->setText(ChangeCaption());
    m_varOK->setEnabled(true);
    m_varAdd->setEnabled(false);
    m_varDel->setEnabled(false);
    const ORVvar &var = m_es.VarList.at(m_state.VarEditPos);
    // A long text shows cut and comes back whole, so changing a value keeps the others as held.
    SetKeptText(m_varName, var.VarName());
    for (int k = 0; k < 3; ++k)
        SetKeptText(m_values[k], var.value(k + 1));
}

void EditCB::confirmVariable()
{
    const ListMirror::Pending pending = m_vars.takePending();
    if (pending == ListMirror::Pending::Nothing)
        return;
    const KnowledgeBase before = m_es;
    if (pending == ListMirror::Pending::Add) {
        AddVar(m_es.VarList, KeptText(m_varName), KeptText(m_values[0]), KeptText(m_values[1]),
               KeptText(m_values[2]));
    } else {
        ORVvar changed;
        changed.setvar1(KeptText(m_values[0]));
        changed.setvar2(KeptText(m_values[1]));
        changed.setvar3(KeptText(m_values[2]));
        changed.setVarName(KeptText(m_varName));
        ReplaceAt(m_es.VarList, m_state.VarEditPos, std::move(changed));
    }
    clearVariableBoxes();
    m_varOK->setText(OkCaption());
    m_varAdd->setEnabled(true);
    m_varDel->setEnabled(true);
    recordChange(before);
}

void EditCB::deleteVariable()
{
    const int row = m_vars.selectedRow();
    if (row < 0)
        return;
    if (!m_prompts.askYesNo(
            this, DeleteQuestion(tr("Действительно удалить данную переменную?"), m_listV, row), {}))
        return;
    const KnowledgeBase before = m_es;
    const qsizetype p = m_vars.remove(row);
    if (p)
        m_es.VarList.removeAt(p);
    clearVariableBoxes();
    if (p)
        recordChange(before);
}

void EditCB::clearVariableBoxes()
{
    SetKeptText(m_varName, {});
    for (QLineEdit *value : m_values)
        SetKeptText(value, {});
}

// --- rules ---------------------------------------------------------------------------------

bool EditCB::roomForRule()
{
    if (m_es.RuleList.count() < MaxRules)
        return true;
    m_prompts.showError(this,
                        tr("В экспертной системе уже %1 правил: больше файл сессии не вмещает. "
                           "Правило не добавлено.")
                            .arg(MaxRules),
                        {});
    return false;
}

void EditCB::addRule()
{
    startRuleAdd(-1);
}

void EditCB::startRuleAdd(int row)
{
    if (!roomForRule())
        return;
    m_state.NewRuleName = m_prompts.askText(this, tr("Введите название правила"), {}, {});
    m_rules.startAdd(CutLong(m_state.NewRuleName), row);
    // Condition, explanation and parent stay as shown, so a new rule can start from the one
    // selected before.
    SetKeptText(m_ruleName, m_state.NewRuleName);
    m_ruleOK->setEnabled(true);
    m_ruleOK->setText(OkCaption());
    m_ruleOK->setFocus();
}

void EditCB::selectRule(int row)
{
    if (!m_rules.startChange(row))
        return;
    m_ruleOK->setText(ChangeCaption());
    m_ruleOK->setEnabled(true);
    const ORVrule &rule = m_es.RuleList.at(m_state.RuleEditPos);
    SetKeptText(m_ruleName, rule.RuleName());
    SetKeptText(m_explanation, rule.RuleExplanation());
    SetKeptText(m_condition, rule.RuleCondition());
    SetKeptText(m_parent->lineEdit(), rule.RuleParent());
}

void EditCB::confirmRule()
{
    // An inserted rule takes the place its entry was shown at; "+" adds at the end.
    const qsizetype addAt = m_rules.addPosition();
    const ListMirror::Pending pending = m_rules.takePending();
    if (pending == ListMirror::Pending::Nothing)
        return;
    const KnowledgeBase before = m_es;
    const QString name = KeptText(m_ruleName);
    if (pending == ListMirror::Pending::Add) {
        AddRule(m_es.RuleList, name, KeptText(m_condition), KeptText(m_explanation), parentText());
        if (addAt < m_es.RuleList.count()) {
            ORVrule added = m_es.RuleList.at(m_es.RuleList.count());
            m_es.RuleList.removeAt(m_es.RuleList.count());
            m_es.RuleList.insertBefore(addAt, std::move(added));
        }
    } else {
        ORVrule changed;
        changed.setRuleName(name);
        changed.setRuleCondition(KeptText(m_condition));
        changed.setRuleExplanation(KeptText(m_explanation));
        changed.setRuleParent(parentText());
        ReplaceAt(m_es.RuleList, m_state.RuleEditPos, std::move(changed));
    }
    setParentText(QString::fromUtf16(RootParent));
    // Only an added rule is a new parent to pick; a changed one keeps its name.
    if (pending == ListMirror::Pending::Add)
        appendParentItem(name);
    resetRuleBoxes();
    m_ruleOK->setText(OkCaption());
    m_ruleAdd->setEnabled(true);
    m_ruleDel->setEnabled(true);
    recordChange(before);
}

void EditCB::deleteRule()
{
    const int row = m_rules.selectedRow();
    if (row < 0)
        return;
    if (!m_prompts.askYesNo(
            this, DeleteQuestion(tr("Действительно удалить данное правило?"), m_listR, row), {}))
        return;
    // The parent list keeps the name, and rules that named it as their parent keep it too.
    const KnowledgeBase before = m_es;
    const qsizetype p = m_rules.remove(row);
    if (p)
        m_es.RuleList.removeAt(p);
    setParentText(QString::fromUtf16(RootParent));
    resetRuleBoxes();
    // The rule being changed may be the one deleted: nothing is left to change.
    m_ruleOK->setText(OkCaption());
    if (p)
        recordChange(before);
}

void EditCB::resetRuleBoxes()
{
    SetKeptText(m_ruleName, {});
    SetKeptText(m_condition, StartingCondition());
    SetKeptText(m_explanation, {});
}

void EditCB::appendParentItem(const QString &name)
{
    // A combo box selects its first item by itself; the parent text must stay as it is.
    const QString text = parentText();
    const bool none = m_parent->currentIndex() < 0;
    m_parent->addItem(CutLong(name));
    if (IsLong(name))
        m_parent->setItemData(m_parent->count() - 1, name);
    if (none)
        setParentText(text);
}

void EditCB::setParentText(const QString &text)
{
    const QSignalBlocker quiet(m_parent);
    m_parent->setCurrentIndex(-1);
    SetKeptText(m_parent->lineEdit(), text);
}

QString EditCB::parentText() const
{
    // A rule picked from the list is its whole name, also when the list shows it cut.
    const int picked = m_parent->currentIndex();
    if (picked >= 0 && m_parent->currentText() == m_parent->itemText(picked)) {
        if (const QVariant whole = m_parent->itemData(picked); whole.isValid())
            return whole.toString();
    }
    return KeptText(m_parent->lineEdit());
}

// --- the goal ------------------------------------------------------------------------------

void EditCB::storeGoal(const QString &text)
{
    const KnowledgeBase before = m_es;
    m_es.GoalText.assign(text);
    recordChange(before, EditHistory::Merge::GoalTyping);
}

void EditCB::askGoalComments()
{
    struct Question
    {
        QString prompt;
        QString title;
        FixedText &comment;
    };
    const Question questions[] = {
        { tr("Дайте комментарий в случае положительного результата. НЕ более 50 знаков."),
          tr("Цель+"), m_es.GoalPlus },
        { tr("Дайте комментарий в случае нулевого результата. НЕ более 50 знаков."), tr("Цель"),
          m_es.GoalZero },
        { tr("Дайте комментарий в случае отрицательного результата. НЕ более 50 знаков."),
          tr("Цель-"), m_es.GoalMinus },
    };
    // Each question proposes the comment as it stands, so a teacher who only looks confirms or
    // cancels it unchanged; Cancel keeps it. Each answer is stored at once; the three are one
    // step to undo, as they were one click.
    const KnowledgeBase before = m_es;
    for (const Question &question : questions) {
        const std::optional<QString> answer = m_prompts.askTextOrCancel(
            this, question.prompt, question.title, question.comment.unpadded());
        if (answer) {
            question.comment.assign(*answer);
            emit changed();
        }
    }
    if (m_state.History.record(before, m_es))
        markUnsaved();
    updateActions();
}

// --- finishing -----------------------------------------------------------------------------

void EditCB::finish()
{
    m_state.GotInfo = true;
    close();
}

void EditCB::closeEvent(QCloseEvent *event)
{
    // However the window closes, the whole knowledge base goes to the session file; a failure
    // leaves the previous file whole and the knowledge base in memory, and the next closing
    // tries again.
    const SaveReport report = SaveSession(m_es, m_es.SessionPath);
    m_recoveryTimer->stop();
    if (report.ok) {
        m_state.Unsaved = false;
        RemoveRecoveryCopy(m_state.RecoveryFolder, m_es.SessionPath);
    } else {
        // The copy is all that keeps the changes should the program end now.
        writeRecovery();
    }
    if (m_find)
        m_find->close();
    if (!report.ok)
        m_prompts.showError(this, report.error, {});
    else if (const QString warning = SaveWarning(report, m_es.SessionPath); !warning.isEmpty())
        m_prompts.showError(this, warning, {});
    event->accept();
    emit closed(report.ok);
}

// --- changes and their recovery copy -------------------------------------------------------

QString EditCB::okCaption()
{
    return OkCaption();
}

void EditCB::recordChange(const KnowledgeBase &before, EditHistory::Merge merge)
{
    if (m_state.History.record(before, m_es, merge))
        markUnsaved();
    updateActions();
    emit changed();
}

void EditCB::markUnsaved()
{
    m_state.Unsaved = true;
    if (!m_state.RecoveryFolder.isEmpty())
        m_recoveryTimer->start();
}

bool EditCB::recoveryDue() const
{
    return m_recoveryTimer->isActive();
}

void EditCB::writeRecoveryNow()
{
    m_recoveryTimer->stop();
    writeRecovery();
}

void EditCB::writeRecovery()
{
    if (!m_state.Unsaved || m_state.RecoveryFolder.isEmpty())
        return;
    // Nobody is asked: the copy is a precaution, and a message every few seconds would be worse
    // than none. The next change tries again.
    if (const QString error = WriteRecoveryCopy(m_state.RecoveryFolder, m_es); !error.isEmpty())
        qWarning("orvik: no recovery copy: %s", qUtf8Printable(error));
}

} // namespace orvik
