// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/Editing.h"
#include "analysis/Rename.h"
#include "editor/EditorState.h"
#include "editor/ListMirror.h"
#include "model/ES.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace orvik {

class Prompts;
class frmFind;

// The knowledge-base editor: variables, rules, the goal and its comments. It works on the
// knowledge base directly, so every OK, delete and keystroke in the goal box changes it at once;
// every closing writes the whole knowledge base to the session file and then tells the main
// window, which enables the Consult command.
//
// Beyond the designed controls, by keys and the lists' context menus: undo and redo of every
// change, rename everywhere, moving an entry, inserting and copying a rule, and a find window.
// While changes are unsaved, a recovery copy of the knowledge base is written a few seconds
// after the last one.
class EditCB : public QWidget
{
    Q_OBJECT
public:
    EditCB(ES &es, EditorState &state, Prompts &prompts, QWidget *parent = nullptr);

    // Selects the variable or the rule at position p (1-based) in its list, as a click on its
    // entry does, so that its record shows below; nothing when there is no such entry.
    void showVariable(qsizetype p);
    void showRule(qsizetype p);

    // How long after the last change the recovery copy is written.
    static constexpr int RecoveryDelayMs = 3000;
    // Whether a recovery copy is waiting for its timer, and writing it at once as the timer
    // does, for tests that do not wait.
    bool recoveryDue() const;
    void writeRecoveryNow();

signals:
    // Sent after every change the editor makes to the knowledge base (a confirmed variable or
    // rule, a delete, a keystroke in the goal box, a goal comment), so that windows showing what
    // the knowledge base is can follow it.
    void changed();

    // Sent at every closing, after the session file was written; saved is false when it could
    // not be (the user was told why, and the knowledge base is still the one in memory).
    void closed(bool saved);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildActions();
    void open();
    // Both lists and the parent list from the knowledge base, for the opening and after a
    // command that changed the lists.
    void fillLists();
    void fillVariables();
    void fillRules();

    // The variable half.
    void addVariable();
    void selectVariable(int row);
    void confirmVariable();
    void deleteVariable();
    void clearVariableBoxes();

    // The rule half.
    void addRule();
    // "+" with row -1; Insert with the row where the new rule's entry goes.
    void startRuleAdd(int row);
    // False, having said why, when the file cannot take another rule.
    bool roomForRule();
    void selectRule(int row);
    void confirmRule();
    void deleteRule();
    void resetRuleBoxes();
    void appendParentItem(const QString &name);
    void setParentText(const QString &text);
    // The parent as typed or picked, whole.
    QString parentText() const;

    // The goal.
    void storeGoal(const QString &text);
    void askGoalComments();

    void finish();

    // Everything a change of the knowledge base brings: a step of the history (before is the
    // knowledge base as it was), the session marked unsaved, the recovery timer started anew,
    // and the signal to the windows that follow the knowledge base.
    void recordChange(const KnowledgeBase &before,
                      EditHistory::Merge merge = EditHistory::Merge::No);
    void markUnsaved();
    // The caption of both OK buttons in their idle state.
    static QString okCaption();
    void writeRecovery();
    void updateActions();

    // The commands beyond the design (EditCommands.cpp).
    void undo();
    void redo();
    // After a command or an undo changed the knowledge base behind the lists: the lists laid out
    // anew, each half back to idle, the goal box as stored, and the entry at place selected.
    void reshow(const KnowledgeBase &before, EditPlace place);
    void renameVariable();
    void renameValue(int slot);
    void renameRule();
    void rename(const RenameTarget &target, const QString &prompt);
    void moveVariable(int by);
    void moveRule(int by);
    void insertRule();
    void copyRule();
    void openFind();
    void findNext();
    // The parent list gets every rule name it lacks.
    void completeParentItems();

    ES &m_es;
    EditorState &m_state;
    Prompts &m_prompts;

    QListWidget *m_listV = nullptr;
    QPushButton *m_varAdd = nullptr;
    QPushButton *m_varDel = nullptr;
    QListWidget *m_listR = nullptr;
    QPushButton *m_ruleAdd = nullptr;
    QPushButton *m_ruleDel = nullptr;
    QLineEdit *m_goal = nullptr;
    QPushButton *m_goalComments = nullptr;

    QLineEdit *m_varName = nullptr;
    QLineEdit *m_values[3] = {};
    QPushButton *m_varOK = nullptr;

    QLineEdit *m_ruleName = nullptr;
    QComboBox *m_parent = nullptr;
    QPlainTextEdit *m_condition = nullptr;
    QPlainTextEdit *m_explanation = nullptr;
    QPushButton *m_ruleOK = nullptr;

    QPushButton *m_finish = nullptr;

    ListMirror m_vars;
    ListMirror m_rules;

    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
    QTimer *m_recoveryTimer = nullptr;
    QPointer<frmFind> m_find;
    std::optional<EntryRef> m_found; // the entry the find window found last
};

} // namespace orvik
