// SPDX-License-Identifier: MIT
#pragma once

#include "model/ES.h"

#include <QList>
#include <QString>

namespace orvik {

// What a rename gives a new text: a variable's name, one of its values, or a rule's name.
struct RenameTarget
{
    enum class Kind : quint8 { Variable, Value, Rule };
    Kind kind = Kind::Variable;
    qsizetype position = 0; // 1-based, in VarList (a variable or a value) or in RuleList
    int slot = 0; // 1 to 3 for a value
};

// One text of a rule that follows a rename.
struct RenameEdit
{
    qsizetype rule = 0; // 1-based position in RuleList
    bool parent = false; // the rule's parent; otherwise its condition
    QString before;
    QString after;
};

// A rename worked out before it is made: the texts that follow it and whether it may be made.
// Conditions find their variable and value by containment, so a new text can change what
// conditions that never named the old one read, and a new rule name can give a parent that
// named nothing, or another rule, a rule to hang under. A rename is refused when any condition
// or parent, rewritten or not, would read otherwise than it does now.
struct RenamePlan
{
    RenameTarget target;
    QString oldText;
    QString newText;
    // The conditions that name the old text in its role (their variable or value part is the
    // old text, or for a value "NN.name" its name, and it is what they read) and the parents
    // that name the renamed rule, in rule order.
    QList<RenameEdit> edits;
    // Why the rename may not be made, naming the first condition or parent it would change;
    // empty when it may.
    QString refusal;
    // The lists as they are after the rename.
    VarListType vars;
    RuleListType rules;

    bool allowed() const { return refusal.isEmpty(); }
    bool changesNothing() const { return oldText == newText; }
};

// Works out the rename of target in es to newText. The target must exist.
RenamePlan PlanRename(const ES &es, const RenameTarget &target, const QString &newText);

// Makes an allowed rename that PlanRename worked out on es as it still stands.
void ApplyRename(ES &es, const RenamePlan &plan);

// The question to ask before an allowed rename that rewrites other texts: what is renamed and
// every condition and parent that follows, each with its text before and after.
QString RenameQuestion(const ES &es, const RenamePlan &plan);

} // namespace orvik
