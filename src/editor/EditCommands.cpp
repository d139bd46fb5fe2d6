// SPDX-License-Identifier: MIT
// The editor's commands beyond its designed controls: undo and redo, rename everywhere, moving,
// inserting and copying, and the find window. They reach the user by keys and by the lists'
// context menus, so every designed control keeps its place. What they compute (the history, the
// rename, the copy's name, the search) is the core's; here they only read the lists and show
// the result.
#include "EditCB.h"

#include "editor/frmFind.h"
#include "toolkit/Prompts.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

// Whether a list still holds the very records it held: the commands copy the knowledge base
// before they change it, and a list they did not touch still shares its records with the copy.
template<typename T>
bool SameRecords(const OrderedList<T> &a, const OrderedList<T> &b)
{
    return a.count() == b.count() && (a.isEmpty() || &*a.begin() == &*b.begin());
}

QAction *Separator(QObject *parent)
{
    auto *separator = new QAction(parent);
    separator->setSeparator(true);
    return separator;
}

} // namespace

void EditCB::buildActions()
{
    const auto action = [this](const QString &name, const QString &text,
                               const QList<QKeySequence> &keys, auto command) {
        auto *made = new QAction(text, this);
        made->setObjectName(name);
        made->setShortcuts(keys);
        connect(made, &QAction::triggered, this, command);
        return made;
    };
    // Undo, redo and find work wherever the focus is, but for the boxes whose texts wait for an
    // OK: there Ctrl+Z takes back what was typed into the box.
    m_undo = action(u"actUndo"_s, tr("Отменить"), { QKeySequence::Undo }, &EditCB::undo);
    m_redo = action(
        u"actRedo"_s, tr("Повторить"),
        { QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) },
        &EditCB::redo);
    QAction *find = action(u"actFind"_s, tr("Найти…"), { QKeySequence::Find }, &EditCB::openFind);
    QAction *again = action(u"actFindNext"_s, tr("Найти далее"), { Qt::Key_F3 }, &EditCB::findNext);
    addActions({ m_undo, m_redo, find, again });

    // The commands on an entry act on the selected entry of the list that has the focus.
    const auto listAction = [&](QListWidget *list, const QString &name, const QString &text,
                                const QList<QKeySequence> &keys, auto command) {
        QAction *made = action(name, text, keys, command);
        made->setShortcutContext(Qt::WidgetShortcut);
        list->addAction(made);
        return made;
    };
    m_listV->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_listV->addActions({ m_undo, m_redo, Separator(this) });
    listAction(m_listV, u"actRenameVar"_s, tr("Переименовать…"), { Qt::Key_F2 },
               &EditCB::renameVariable);
    for (int slot = 1; slot <= 3; ++slot) {
        //: %1 is the number of the value, 1 to 3
        QAction *value
            = action(u"actRenameValue%1"_s.arg(slot), tr("Переименовать значение %1…").arg(slot),
                     {}, [this, slot] { renameValue(slot); });
        m_listV->addAction(value);
        // F2 in a value box renames that value of the selected variable everywhere.
        auto *key = new QAction(this);
        key->setShortcut(Qt::Key_F2);
        key->setShortcutContext(Qt::WidgetShortcut);
        connect(key, &QAction::triggered, this, [this, slot] { renameValue(slot); });
        m_values[slot - 1]->addAction(key);
    }
    m_listV->addAction(Separator(this));
    listAction(m_listV, u"actVarUp"_s, tr("Переместить вверх"), { Qt::ALT | Qt::Key_Up },
               [this] { moveVariable(-1); });
    listAction(m_listV, u"actVarDown"_s, tr("Переместить вниз"), { Qt::ALT | Qt::Key_Down },
               [this] { moveVariable(1); });
    m_listV->addActions({ Separator(this), find, again });

    m_listR->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_listR->addActions({ m_undo, m_redo, Separator(this) });
    listAction(m_listR, u"actRenameRule"_s, tr("Переименовать…"), { Qt::Key_F2 },
               &EditCB::renameRule);
    listAction(m_listR, u"actInsertRule"_s, tr("Вставить правило…"), { Qt::Key_Insert },
               &EditCB::insertRule);
    listAction(m_listR, u"actCopyRule"_s, tr("Копировать правило"), { Qt::CTRL | Qt::Key_D },
               &EditCB::copyRule);
    m_listR->addAction(Separator(this));
    listAction(m_listR, u"actRuleUp"_s, tr("Переместить вверх"), { Qt::ALT | Qt::Key_Up },
               [this] { moveRule(-1); });
    listAction(m_listR, u"actRuleDown"_s, tr("Переместить вниз"), { Qt::ALT | Qt::Key_Down },
               [this] { moveRule(1); });
    m_listR->addActions({ Separator(this), find, again });

    m_goal->installEventFilter(this);
    updateActions();
}

bool EditCB::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_goal) {
        // Every keystroke in the goal box is a change of the knowledge base, so its Ctrl+Z is
        // the knowledge base's undo rather than the box's own.
        if (event->type() == QEvent::ShortcutOverride) {
            const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
            if (m_undo->shortcuts().contains(pressed) || m_redo->shortcuts().contains(pressed)) {
                event->ignore();
                return true;
            }
        }
        // What is typed after the box was left is a step of its own.
        if (event->type() == QEvent::FocusOut)
            m_state.History.seal();
    }
    return QWidget::eventFilter(watched, event);
}

void EditCB::updateActions()
{
    m_undo->setEnabled(m_state.History.canUndo());
    m_redo->setEnabled(m_state.History.canRedo());
}

// --- undo and redo -------------------------------------------------------------------------

void EditCB::undo()
{
    const KnowledgeBase before = m_es;
    const std::optional<EditPlace> place = m_state.History.undo(m_es);
    if (!place)
        return;
    reshow(before, *place);
    markUnsaved();
    updateActions();
    emit changed();
}

void EditCB::redo()
{
    const KnowledgeBase before = m_es;
    const std::optional<EditPlace> place = m_state.History.redo(m_es);
    if (!place)
        return;
    reshow(before, *place);
    markUnsaved();
    updateActions();
    emit changed();
}

void EditCB::reshow(const KnowledgeBase &before, EditPlace place)
{
    // Only a half whose list changed is laid out anew: what waits for an OK in the other half
    // stays.
    if (!SameRecords(before.VarList, m_es.VarList)) {
        fillVariables();
        clearVariableBoxes();
        m_varOK->setText(okCaption());
        m_varAdd->setEnabled(true);
        m_varDel->setEnabled(true);
    }
    if (!SameRecords(before.RuleList, m_es.RuleList)) {
        fillRules();
        resetRuleBoxes();
        m_ruleOK->setText(okCaption());
        m_ruleAdd->setEnabled(true);
        m_ruleDel->setEnabled(true);
    }
    if (!(before.GoalText == m_es.GoalText)) {
        const QSignalBlocker quiet(m_goal);
        m_goal->setText(m_es.GoalText.unpadded());
    }
    if (place.where == EditPlace::Where::Variables)
        showVariable(place.position);
    else if (place.where == EditPlace::Where::Rules)
        showRule(place.position);
}

// --- rename everywhere ---------------------------------------------------------------------

void EditCB::renameVariable()
{
    const qsizetype p = m_vars.positionOf(m_vars.selectedRow());
    if (p == 0)
        return;
    //: %1 is the variable's name
    const QString prompt = tr("Новое имя переменной «%1»:").arg(m_es.VarList.at(p).VarName());
    rename({ RenameTarget::Kind::Variable, p, 0 }, prompt);
}

void EditCB::renameValue(int slot)
{
    const qsizetype p = m_vars.positionOf(m_vars.selectedRow());
    if (p == 0)
        return;
    //: %1 is the number of the value (1 to 3), %2 the variable's name
    const QString prompt = tr("Новый текст значения %1 переменной «%2» (формат: XX.название):")
                               .arg(QString::number(slot), m_es.VarList.at(p).VarName());
    rename({ RenameTarget::Kind::Value, p, slot }, prompt);
}

void EditCB::renameRule()
{
    const qsizetype p = m_rules.positionOf(m_rules.selectedRow());
    if (p == 0)
        return;
    //: %1 is the rule's name
    const QString prompt = tr("Новое название правила «%1»:").arg(m_es.RuleList.at(p).RuleName());
    rename({ RenameTarget::Kind::Rule, p, 0 }, prompt);
}

void EditCB::rename(const RenameTarget &target, const QString &prompt)
{
    const QString title = tr("Переименовать");
    const QString old = PlanRename(m_es, target, {}).oldText;
    const std::optional<QString> answer = m_prompts.askTextOrCancel(this, prompt, title, old);
    if (!answer || *answer == old)
        return;
    const RenamePlan plan = PlanRename(m_es, target, *answer);
    if (!plan.allowed()) {
        m_prompts.showError(this, plan.refusal, title);
        return;
    }
    if (!plan.edits.isEmpty() && !m_prompts.askYesNo(this, RenameQuestion(m_es, plan), title))
        return;
    const KnowledgeBase before = m_es;
    ApplyRename(m_es, plan);
    reshow(before,
           { target.kind == RenameTarget::Kind::Rule ? EditPlace::Where::Rules
                                                     : EditPlace::Where::Variables,
             target.position });
    recordChange(before);
}

// --- order, insert and copy ----------------------------------------------------------------

void EditCB::moveVariable(int by)
{
    const qsizetype p = m_vars.positionOf(m_vars.selectedRow());
    const qsizetype q = p + by;
    if (p == 0 || q < 1 || q > m_es.VarList.count())
        return;
    const KnowledgeBase before = m_es;
    std::swap(m_es.VarList.at(p), m_es.VarList.at(q));
    reshow(before, { EditPlace::Where::Variables, q });
    recordChange(before);
}

void EditCB::moveRule(int by)
{
    // Parents name rules by name, so a moved rule keeps its children and its parent; the
    // conclusions list it at its new place.
    const qsizetype p = m_rules.positionOf(m_rules.selectedRow());
    const qsizetype q = p + by;
    if (p == 0 || q < 1 || q > m_es.RuleList.count())
        return;
    const KnowledgeBase before = m_es;
    std::swap(m_es.RuleList.at(p), m_es.RuleList.at(q));
    reshow(before, { EditPlace::Where::Rules, q });
    recordChange(before);
}

void EditCB::insertRule()
{
    // Right after the selected rule; with none selected, at the end as "+" does.
    const qsizetype p = m_rules.positionOf(m_rules.selectedRow());
    startRuleAdd(p == 0 ? -1 : int(p));
}

void EditCB::copyRule()
{
    const qsizetype p = m_rules.positionOf(m_rules.selectedRow());
    if (p == 0 || !roomForRule())
        return;
    const KnowledgeBase before = m_es;
    ORVrule copy = m_es.RuleList.at(p);
    copy.setRuleName(CopyName(m_es, copy.RuleName()));
    copy.setRuleResult(false);
    if (p == m_es.RuleList.count())
        m_es.RuleList.append(std::move(copy));
    else
        m_es.RuleList.insertBefore(p + 1, std::move(copy));
    // The copy is selected, its texts in the boxes below, ready to be changed.
    reshow(before, { EditPlace::Where::Rules, p + 1 });
    recordChange(before);
}

void EditCB::completeParentItems()
{
    QSet<QString> items;
    for (int i = 0; i < m_parent->count(); ++i) {
        const QVariant whole = m_parent->itemData(i);
        items.insert(whole.isValid() ? whole.toString() : m_parent->itemText(i));
    }
    for (const ORVrule &rule : m_es.RuleList) {
        if (!items.contains(rule.RuleName())) {
            items.insert(rule.RuleName());
            appendParentItem(rule.RuleName());
        }
    }
}

// --- find ----------------------------------------------------------------------------------

void EditCB::openFind()
{
    if (!m_find) {
        m_find = new frmFind(this);
        connect(m_find, &frmFind::findNext, this, &EditCB::findNext);
    }
    m_find->present();
}

void EditCB::findNext()
{
    if (!m_find || m_find->text().isEmpty()) {
        openFind();
        return;
    }
    // On from the entry found last while it is still the one selected, else from the entry the
    // user selected.
    const EntryRef rule { EntryRef::List::Rules, m_rules.positionOf(m_rules.selectedRow()) };
    const EntryRef var { EntryRef::List::Variables, m_vars.positionOf(m_vars.selectedRow()) };
    EntryRef from;
    if (m_found && (*m_found == rule || *m_found == var))
        from = *m_found;
    else if (rule.position != 0 && (m_listR->hasFocus() || var.position == 0))
        from = rule;
    else if (var.position != 0)
        from = var;
    m_found = FindEntry(m_es, m_find->text(), from);
    m_find->setNotFound(!m_found);
    if (!m_found)
        return;
    if (m_found->list == EntryRef::List::Variables)
        showVariable(m_found->position);
    else
        showRule(m_found->position);
}

} // namespace orvik
