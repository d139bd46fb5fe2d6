// SPDX-License-Identifier: MIT
#include "Rename.h"

#include "inference/Conclude.h"
#include "model/Condition.h"

#include <QCoreApplication>

#include <vector>

namespace orvik {

namespace {

using Kind = RenameTarget::Kind;

// The name of a value text written "NN.name": what follows the weight and the point. A text of
// another form is its own name.
QString ValueName(const QString &value)
{
    return value.size() > 3 && value.at(2) == u'.' ? value.mid(3) : QString();
}

QString OldText(const ES &es, const RenameTarget &target)
{
    switch (target.kind) {
    case Kind::Variable:
        return es.VarList.at(target.position).VarName();
    case Kind::Value:
        return es.VarList.at(target.position).value(target.slot);
    case Kind::Rule:
        return es.RuleList.at(target.position).RuleName();
    }
    return {};
}

void SetValue(ORVvar &var, int slot, const QString &text)
{
    if (slot == 1)
        var.setvar1(text);
    else if (slot == 2)
        var.setvar2(text);
    else
        var.setvar3(text);
}

// Where a part of a condition stands in its text, when it is one run of it (a view into the
// text); -1 when it is joined from several runs, or empty and so nowhere.
qsizetype PartOffset(const QString &condition, const ConditionReading &reading,
                     ConditionReading::Part part)
{
    if (reading.joined(part))
        return -1;
    const QStringView view = reading.part(part);
    if (view.isEmpty())
        return -1;
    return view.data() - condition.constData();
}

// The rules each rule's parent names, as the inference groups them: a parent "нет" hangs under
// the goal ({-1}), one that names no rule names nothing ({}).
std::vector<std::vector<qsizetype>> ParentTargets(const InferencePlan &plan)
{
    std::vector<std::vector<qsizetype>> members(size_t(plan.groups));
    for (size_t r = 0; r < plan.nameGroup.size(); ++r) {
        if (plan.nameGroup[r] >= 0)
            members[size_t(plan.nameGroup[r])].push_back(qsizetype(r) + 1);
    }
    std::vector<std::vector<qsizetype>> targets(plan.parentGroup.size());
    for (size_t r = 0; r < plan.parentGroup.size(); ++r) {
        const int group = plan.parentGroup[r];
        if (group == InferencePlan::Root)
            targets[r] = { -1 };
        else if (group >= 0)
            targets[r] = members[size_t(group)];
    }
    return targets;
}

bool SameReading(const RuleTest &a, const RuleTest &b)
{
    return a.position == b.position && a.slot == b.slot && a.op == b.op && a.weight == b.weight
        && a.reading == b.reading;
}

QString Quoted(const QString &text)
{
    // data: the quotes around a user's text, in every language
    return u'«' + text + u'»';
}

// A text shown in a message: one line, and not more than a line's worth.
QString Shown(const QString &text)
{
    constexpr qsizetype Longest = 80;
    QString line = text;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(u'\n', u' ');
    line.replace(u'\r', u' ');
    if (line.size() > Longest)
        line = line.left(Longest - 1) + u'…';
    return Quoted(line);
}

QString RuleLabel(const RuleListType &rules, qsizetype p)
{
    //: %1 is the rule's position, %2 its name in quotes
    return QCoreApplication::translate("Rename", "правила %1 %2")
        .arg(QString::number(p), Shown(rules.at(p).RuleName()));
}

// What a condition finds, as a message says it: "переменную «цвет» и значение номер 1". The
// caller says it when it finds no variable.
QString DescribeReading(const RuleTest &test, const VarListType &vars)
{
    const QString var = Shown(vars.at(test.position).VarName());
    if (test.slot == 0) {
        //: %1 is a variable's name in quotes; what a condition finds
        return QCoreApplication::translate("Rename", "переменную %1 без значения").arg(var);
    }
    //: %1 is a variable's name in quotes, %2 the number (1 to 3) of the value its answer is
    //: compared with; what a condition finds
    return QCoreApplication::translate("Rename", "переменную %1 и значение номер %2")
        .arg(var, QString::number(test.slot));
}

// How a condition's reading changes: "условие правила 4 «Синий» сейчас находит …, а …".
QString ReadingChange(const QString &rule, const RuleTest &was, const VarListType &varsBefore,
                      const RuleTest &is, const VarListType &varsAfter)
{
    //: %1 is "правила N «name»"; %2 and %3 what the condition finds, such as "переменную «цвет»
    //: и значение номер 1"
    if (was.position == is.position && was.slot == is.slot) {
        //: %1 is "правила N «name»"
        return QCoreApplication::translate("Rename",
                                           "условие %1 после переименования прочиталось бы с "
                                           "другим весом или знаком сравнения.")
            .arg(rule);
    }
    if (was.position == 0) {
        return QCoreApplication::translate("Rename",
                                           "условие %1 сейчас не находит ни одной переменной, а "
                                           "после переименования нашло бы %2.")
            .arg(rule, DescribeReading(is, varsAfter));
    }
    if (is.position == 0) {
        return QCoreApplication::translate("Rename",
                                           "условие %1 сейчас находит %2, а после "
                                           "переименования не нашло бы ни одной переменной.")
            .arg(rule, DescribeReading(was, varsBefore));
    }
    return QCoreApplication::translate(
               "Rename", "условие %1 сейчас находит %2, а после переименования нашло бы %3.")
        .arg(rule, DescribeReading(was, varsBefore), DescribeReading(is, varsAfter));
}

// The rules a parent names, as a message says it: "правило № 4 «Зелёный»".
QString DescribeTargets(const std::vector<qsizetype> &targets, const RuleListType &rules)
{
    if (targets.front() == -1)
        return QCoreApplication::translate("Rename", "цель (родитель «нет»)");
    QStringList named;
    for (qsizetype p : targets) {
        //: %1 is the rule's position, %2 its name in quotes
        named << QCoreApplication::translate("Rename", "№ %1 %2")
                     .arg(QString::number(p), Shown(rules.at(p).RuleName()));
    }
    if (named.size() == 1)
        return QCoreApplication::translate("Rename", "правило %1", "one rule").arg(named.front());
    return QCoreApplication::translate("Rename", "правила %1", "several rules")
        .arg(named.join(u", "));
}

QString ParentChange(const QString &rule, const std::vector<qsizetype> &was,
                     const RuleListType &rulesBefore, const std::vector<qsizetype> &is,
                     const RuleListType &rulesAfter)
{
    //: %1 is "правила N «name»"; %2 and %3 what the parent names, such as "правило № 2 «А»"
    if (was.empty()) {
        return QCoreApplication::translate("Rename",
                                           "родитель %1 сейчас не называет ни одного правила, а "
                                           "после переименования назвал бы %2.")
            .arg(rule, DescribeTargets(is, rulesAfter));
    }
    if (is.empty()) {
        return QCoreApplication::translate("Rename",
                                           "родитель %1 сейчас называет %2, а после "
                                           "переименования не назвал бы ни одного правила.")
            .arg(rule, DescribeTargets(was, rulesBefore));
    }
    return QCoreApplication::translate(
               "Rename", "родитель %1 сейчас называет %2, а после переименования назвал бы %3.")
        .arg(rule, DescribeTargets(was, rulesBefore), DescribeTargets(is, rulesAfter));
}

// A condition with the old text put right in its role, and what it must read there then.
struct Rewrite
{
    QString condition;
    QString replacement;
};

// The condition rewritten for the rename, when its variable part (for a variable) or its one
// value part (for a value; the whole old text or its name after "NN.") is the old text and is
// what the condition finds; nothing when the condition does not name the old text so.
std::optional<Rewrite> RewriteCondition(const QString &condition, const RenameTarget &target,
                                        const RuleTest &test, const QString &oldText,
                                        const QString &newText)
{
    const ConditionReading reading = ReadCondition(condition);
    const bool variable = target.kind == Kind::Variable;
    if (!variable && test.slot != target.slot)
        return std::nullopt;
    const ConditionReading::Part part
        = variable ? ConditionReading::Variable : ConditionReading::Value;
    const qsizetype at = PartOffset(condition, reading, part);
    if (at < 0)
        return std::nullopt;
    const QStringView read = reading.part(part);
    Rewrite rewrite;
    qsizetype length = 0;
    if (read == oldText) {
        rewrite.replacement = newText;
        length = oldText.size();
    } else if (const QString oldName = ValueName(oldText);
               !variable && !oldName.isEmpty() && read == oldName) {
        const QString newName = ValueName(newText);
        rewrite.replacement = newName.isEmpty() ? newText : newName;
        length = oldName.size();
    } else {
        return std::nullopt;
    }
    rewrite.condition = condition;
    rewrite.condition.replace(at, length, rewrite.replacement);
    return rewrite;
}

// What the first condition or parent that would read otherwise after the rename says, with how
// many more there are in others; empty when none would.
QString FirstChange(const ES &es, const RenamePlan &plan, const InferencePlan &before,
                    const InferencePlan &after, qsizetype &others)
{
    QString first;
    others = 0;
    for (qsizetype r = 1; r <= es.RuleList.count(); ++r) {
        const RuleTest &was = before.tests[size_t(r - 1)];
        const RuleTest &is = after.tests[size_t(r - 1)];
        if (SameReading(was, is))
            continue;
        if (first.isEmpty())
            first = ReadingChange(RuleLabel(es.RuleList, r), was, es.VarList, is, plan.vars);
        else
            ++others;
    }
    if (plan.target.kind != Kind::Rule)
        return first;
    const auto wasNamed = ParentTargets(before);
    const auto isNamed = ParentTargets(after);
    for (qsizetype r = 1; r <= es.RuleList.count(); ++r) {
        if (wasNamed[size_t(r - 1)] == isNamed[size_t(r - 1)])
            continue;
        if (first.isEmpty()) {
            first = ParentChange(RuleLabel(es.RuleList, r), wasNamed[size_t(r - 1)], es.RuleList,
                                 isNamed[size_t(r - 1)], plan.rules);
        } else {
            ++others;
        }
    }
    return first;
}

QString RefusalStart(const RenamePlan &plan)
{
    //: %1 is the old text, %2 the new one, both in quotes
    return QCoreApplication::translate("Rename", "%1 нельзя переименовать в %2: ")
        .arg(Shown(plan.oldText), Shown(plan.newText));
}

} // namespace

RenamePlan PlanRename(const ES &es, const RenameTarget &target, const QString &newText)
{
    RenamePlan plan;
    plan.target = target;
    plan.oldText = OldText(es, target);
    plan.newText = newText;
    plan.vars = es.VarList;
    plan.rules = es.RuleList;
    if (plan.changesNothing())
        return plan;

    const InferencePlan before = PlanInference(es);
    const QString &oldText = plan.oldText;

    switch (target.kind) {
    case Kind::Variable:
        plan.vars.at(target.position).setVarName(newText);
        break;
    case Kind::Value:
        SetValue(plan.vars.at(target.position), target.slot, newText);
        break;
    case Kind::Rule:
        plan.rules.at(target.position).setRuleName(newText);
        break;
    }

    // The texts that name the old one in its role, and what they read now.
    for (qsizetype r = 1; r <= es.RuleList.count(); ++r) {
        const ORVrule &rule = es.RuleList.at(r);
        if (target.kind == Kind::Rule) {
            if (rule.RuleParent() == oldText) {
                plan.edits.append({ r, true, oldText, newText });
                plan.rules.at(r).setRuleParent(newText);
            }
            continue;
        }
        const RuleTest &test = before.tests[size_t(r - 1)];
        if (test.position != target.position)
            continue;
        const QString &condition = rule.RuleCondition();
        const std::optional<Rewrite> rewrite
            = RewriteCondition(condition, target, test, oldText, newText);
        if (!rewrite)
            continue;
        const QString &rewritten = rewrite->condition;
        const QString &replacement = rewrite->replacement;
        // The rewritten condition must read the new text where it read the old one: a bracket
        // in the new text would end its part early.
        const ConditionReading again = ReadCondition(rewritten);
        const QStringView read = target.kind == Kind::Variable ? again.variable() : again.value();
        if (read != replacement) {
            plan.refusal = RefusalStart(plan)
                //: %1 is "правила N «name»", %2 the text as the condition would read it
                + QCoreApplication::translate("Rename",
                                              "в условии %1 новый текст прочитался бы как %2.")
                      .arg(RuleLabel(es.RuleList, r), Shown(read.toString()));
            return plan;
        }
        plan.edits.append({ r, false, condition, rewritten });
        plan.rules.at(r).setRuleCondition(rewritten);
    }

    // Every condition and every parent must read what it read before.
    ES renamed;
    renamed.VarList = plan.vars;
    renamed.RuleList = plan.rules;
    const InferencePlan after = PlanInference(renamed);
    qsizetype others = 0;
    const QString first = FirstChange(es, plan, before, after, others);
    if (!first.isEmpty()) {
        plan.refusal = RefusalStart(plan) + first;
        if (others > 0) {
            //: %1 is how many more conditions or parents would change
            plan.refusal += u' '
                + QCoreApplication::translate(
                      "Rename", "Ещё условий и родителей, которые читали бы иначе: %1.")
                      .arg(others);
        }
    }
    return plan;
}

void ApplyRename(ES &es, const RenamePlan &plan)
{
    Q_ASSERT(plan.allowed());
    es.VarList = plan.vars;
    es.RuleList = plan.rules;
}

QString RenameQuestion(const ES &es, const RenamePlan &plan)
{
    QString what;
    const QString from = Shown(plan.oldText);
    const QString to = Shown(plan.newText);
    switch (plan.target.kind) {
    case Kind::Variable:
        //: %1 is the old name, %2 the new one, both in quotes
        what = QCoreApplication::translate("Rename", "Переименовать переменную %1 в %2?")
                   .arg(from, to);
        break;
    case Kind::Value:
        //: %1 is the number of the value (1 to 3), %2 the variable's name, %3 the old value
        //: text, %4 the new one
        what = QCoreApplication::translate("Rename",
                                           "Заменить значение %1 переменной %2, %3, на %4?")
                   .arg(QString::number(plan.target.slot),
                        Shown(es.VarList.at(plan.target.position).VarName()), from, to);
        break;
    case Kind::Rule:
        what
            = QCoreApplication::translate("Rename", "Переименовать правило %1 в %2?").arg(from, to);
        break;
    }
    QStringList lines { what, QCoreApplication::translate("Rename", "Вместе с этим изменится:") };
    constexpr qsizetype Listed = 15;
    for (qsizetype k = 0; k < plan.edits.size() && k < Listed; ++k) {
        const RenameEdit &edit = plan.edits.at(k);
        const QString rule = RuleLabel(es.RuleList, edit.rule);
        //: %1 is "правила N «name»", %2 the text before, %3 the text after
        lines << (edit.parent ? QCoreApplication::translate("Rename", "родитель %1: %2 → %3")
                              : QCoreApplication::translate("Rename", "условие %1: %2 → %3"))
                     .arg(rule, Shown(edit.before), Shown(edit.after));
    }
    if (plan.edits.size() > Listed) {
        //: %1 is how many more texts change than the question lists
        lines << QCoreApplication::translate("Rename", "и ещё %1").arg(plan.edits.size() - Listed);
    }
    return lines.join(u'\n');
}

} // namespace orvik
