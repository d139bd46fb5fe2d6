// SPDX-License-Identifier: MIT
#include "GoalTree.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

constexpr Rgb GoalColour { 100, 0, 0 };
constexpr Rgb ConditionColour { 0, 100, 0 };
constexpr Rgb MisplacedColour { 255, 0, 0 };

using Misplaced = GoalTreeNode::Misplaced;

// What a misplaced rule's text says after its name, and how its tooltip says to mend it; the
// name's fault comes first, the parent's after it.
struct Fault
{
    Misplaced flag;
    QString reason;
    QString hint;
};

QList<Fault> Faults(const ORVrule &rule)
{
    return {
        { Misplaced::EmptyName, QCoreApplication::translate("GoalTree", "пустое имя правила"),
          QCoreApplication::translate("GoalTree",
                                      "Дайте правилу своё имя, которого нет у других правил.") },
        { Misplaced::RepeatedName,
          QCoreApplication::translate("GoalTree", "имя уже есть у правила выше"),
          QCoreApplication::translate(
              "GoalTree",
              "Дайте правилу своё имя: правила, выбравшие это имя родителем, "
              "стоят под первым правилом с ним.") },
        { Misplaced::GoalName, QCoreApplication::translate("GoalTree", "имя «Goal» занято целью"),
          QCoreApplication::translate("GoalTree",
                                      "Дайте правилу другое имя: «Goal» — это имя цели.") },
        { Misplaced::ParentNotEarlier,
          //: %1 is the parent's name as the rule gives it.
          QCoreApplication::translate("GoalTree", "родитель «%1» не найден среди правил выше")
              .arg(rule.RuleParent()),
          //: «нет» is the session file's word for "no parent" and stays as it is.
          QCoreApplication::translate(
              "GoalTree", "Выберите родителя из списка правил, стоящих выше, или «нет».") },
    };
}

} // namespace

GoalTree BuildGoalTree(const ES &es)
{
    const RuleListType &rules = es.RuleList;
    const qsizetype count = rules.count();

    GoalTree tree;
    tree.nodes.reserve(2 * count + 2);

    GoalTreeNode goal;
    goal.kind = GoalTreeNode::Kind::Goal;
    goal.key = GoalKey.toString();
    // A goal never entered holds NUL characters, which no control draws: the text leaves them
    // out and shows nothing after "Цель: ". An entered goal shows all 50 characters, its
    // trailing blanks too.
    QString goalText = es.GoalText.text();
    goalText.remove(QChar(u'\0'));
    goal.text = QCoreApplication::translate("GoalTree", "Цель: ") + goalText;
    goal.colour = GoalColour;
    tree.nodes.append(goal);

    // Node index by key. A name becomes a key only once, for the first rule that carries it, so
    // the children of a repeated name hang under that first rule.
    QHash<QString, qsizetype> byKey;
    byKey.reserve(count + 1);
    byKey.insert(goal.key, 0);

    for (qsizetype p = 1; p <= count; ++p) {
        const ORVrule &rule = rules.at(p);
        const QString &name = rule.RuleName();
        const QString &parentText = rule.RuleParent();

        GoalTreeNode::MisplacedSet faults;
        if (name.isEmpty())
            faults |= Misplaced::EmptyName;
        else if (name == GoalKey)
            faults |= Misplaced::GoalName;
        else if (byKey.contains(name))
            faults |= Misplaced::RepeatedName;
        // A misplaced rule with a good name of its own still lends it as a key, so its
        // children hang under it wherever it is shown.
        const bool ownsKey = !faults;

        // The parent is looked up before the rule's own name goes in, so a rule naming itself
        // as its parent finds nothing.
        qsizetype parent = 0;
        if (parentText != QStringView(RootParent)) {
            const auto found = byKey.constFind(parentText);
            if (found != byKey.constEnd())
                parent = found.value();
            else
                faults |= Misplaced::ParentNotEarlier;
        }

        GoalTreeNode node;
        node.kind = GoalTreeNode::Kind::Rule;
        node.rule = p;
        node.text = QCoreApplication::translate("GoalTree", "Правило: ") + name;
        if (faults) {
            parent = 0;
            node.misplaced = faults;
            node.colour = MisplacedColour;
            QStringList reasons;
            QStringList hints;
            for (const Fault &fault : Faults(rule)) {
                if (faults.testFlag(fault.flag)) {
                    reasons << fault.reason;
                    hints << fault.hint;
                }
            }
            node.text += u"  (!) "_s + reasons.join(u"; "_s);
            node.hint = hints.join(u' ');
        }
        node.parent = parent;
        const qsizetype index = tree.nodes.size();
        if (ownsKey) {
            node.key = name;
            byKey.insert(name, index);
        }
        tree.nodes.append(std::move(node));

        GoalTreeNode condition;
        condition.kind = GoalTreeNode::Kind::Condition;
        condition.parent = index;
        condition.rule = p;
        QString copy = rule.RuleCondition(); // RuleVar changes the text it is given
        condition.text = u"- "_s + rule.RuleVar(copy);
        condition.colour = ConditionColour;
        tree.nodes.append(std::move(condition));
    }

    GoalTreeNode end;
    end.kind = GoalTreeNode::Kind::End;
    end.parent = 0;
    tree.selected = tree.nodes.size();
    tree.nodes.append(end);
    return tree;
}

} // namespace orvik
