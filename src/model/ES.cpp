// SPDX-License-Identifier: MIT
#include "ES.h"

#include <QDir>

namespace orvik {

// Appends variables and rules to a knowledge base's lists and helps with paths and substrings. A
// new variable starts with selection 0 and a new rule with result false; neither function first
// looks for a record of the same name.
void AddVar(VarListType &list, const QString &name, const QString &value1, const QString &value2,
            const QString &value3)
{
    ORVvar var;
    var.setVarName(name);
    var.setvar1(value1);
    var.setvar2(value2);
    var.setvar3(value3);
    var.setVAR_selected(0);
    list.append(std::move(var));
}

void AddRule(RuleListType &list, const QString &name, const QString &condition,
             const QString &explanation, const QString &parent)
{
    ORVrule rule;
    rule.setRuleName(name);
    rule.setRuleCondition(condition);
    rule.setRuleExplanation(explanation);
    rule.setRuleParent(parent);
    rule.setRuleResult(false);
    list.append(std::move(rule));
}

// The caller's own string is changed too; an empty path becomes the separator alone.
QString PathWithSlash(QString &path)
{
    const QChar separator = QDir::separator();
    if (!path.endsWith(separator))
        path.append(separator);
    return path;
}

bool HasSubstr(const QString &text, const QString &part)
{
    // Qt finds an empty part even in an empty text, so the first test is what makes that case
    // false.
    return !text.isEmpty() && text.contains(part, Qt::CaseSensitive);
}

} // namespace orvik
