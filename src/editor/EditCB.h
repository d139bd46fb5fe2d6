// SPDX-License-Identifier: MIT
#pragma once

#include "editor/EditorState.h"
#include "editor/ListMirror.h"
#include "model/ES.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace orvik {

class Prompts;

// The knowledge-base editor: variables, rules, the goal and its comments. It works on the
// knowledge base directly, so every OK, delete and keystroke in the goal box changes it at once;
// every closing writes the whole knowledge base to the session file and then tells the main
// window, which enables the Consult command.
class EditCB : public QWidget
{
    Q_OBJECT
public:
    EditCB(ES &es, EditorState &state, Prompts &prompts, QWidget *parent = nullptr);

    // Selects the variable or the rule at position p (1-based) in its list, as a click on its
    // entry does, so that its record shows below; nothing when there is no such entry.
    void showVariable(qsizetype p);
    void showRule(qsizetype p);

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

private:
    void buildControls();
    void open();

    // The variable half.
    void addVariable();
    void selectVariable(int row);
    void confirmVariable();
    void deleteVariable();
    void clearVariableBoxes();

    // The rule half.
    void addRule();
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
};

} // namespace orvik
