// SPDX-License-Identifier: MIT
// The goal tree's node list as the command-line outline reads it: what the window cannot show,
// such as keys, parent links and the faults behind a misplaced rule. What the nodes look like is
// checked through the window.
#include "analysis/GoalTree.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace orvik;

namespace {

using Kind = GoalTreeNode::Kind;
using Misplaced = GoalTreeNode::Misplaced;

QString KindName(Kind kind)
{
    switch (kind) {
    case Kind::Goal:
        return u"goal"_s;
    case Kind::Rule:
        return u"rule"_s;
    case Kind::Condition:
        return u"condition"_s;
    case Kind::End:
        return u"end"_s;
    }
    return u"?"_s;
}

QString FaultNames(GoalTreeNode::MisplacedSet faults)
{
    QStringList names;
    const std::pair<Misplaced, QString> all[] = {
        { Misplaced::EmptyName, u"empty"_s },
        { Misplaced::RepeatedName, u"repeated"_s },
        { Misplaced::GoalName, u"goal-name"_s },
        { Misplaced::ParentNotEarlier, u"parent"_s },
    };
    for (const auto &[flag, name] : all) {
        if (faults.testFlag(flag))
            names << name;
    }
    return names.join(u'+');
}

// One line per node: index, kind, parent index, key, rule position, faults.
QStringList Links(const GoalTree &tree)
{
    QStringList lines;
    for (qsizetype i = 0; i < tree.nodes.size(); ++i) {
        const GoalTreeNode &node = tree.nodes.at(i);
        QString line = u"%1 %2 <%3 key=%4 rule=%5"_s.arg(i)
                           .arg(KindName(node.kind))
                           .arg(node.parent)
                           .arg(node.key)
                           .arg(node.rule);
        if (node.misplaced)
            line += u" "_s + FaultNames(node.misplaced);
        if (i == tree.selected)
            line += u" selected"_s;
        lines << line;
    }
    return lines;
}

} // namespace

class tst_GoalTree : public QObject
{
    Q_OBJECT

private slots:
    void nodeLinks();
};

void tst_GoalTree::nodeLinks()
{
    ES es;
    const QString rules[][3] = {
        { u"А"_s, u"нет"_s, u"(x)  =  (1)  [1]"_s }, // 1
        { u"Б"_s, u"А"_s, u"(x)  =  (1)  [1]"_s }, // 2: under А
        { u"А"_s, u"нет"_s, u"(x)  =  (1)  [1]"_s }, // 3: repeated, no key of its own
        { u"В"_s, u"А"_s, u"(x)  =  (1)  [1]"_s }, // 4: under the first А
        { u"Goal"_s, u"Где"_s, u"(x)  =  (1)  [1]"_s }, // 5: two faults
        { u"Г"_s, u"Г"_s, u"(x)  =  (1)  [1]"_s }, // 6: its own parent, keeps its key
        { u"Д"_s, u"Г"_s, u"(x)  =  (1)  [1]"_s }, // 7: under Г
        { QString(), u"Goal"_s, u"(x)  =  (1)  [1]"_s }, // 8: empty name
    };
    for (const auto &rule : rules)
        AddRule(es.RuleList, rule[0], rule[2], u"пояснение"_s, rule[1]);

    // clang-format off
    const QStringList expected {
        u"0 goal <-1 key=Goal rule=0"_s,
        u"1 rule <0 key=А rule=1"_s,
        u"2 condition <1 key= rule=1"_s,
        u"3 rule <1 key=Б rule=2"_s,
        u"4 condition <3 key= rule=2"_s,
        u"5 rule <0 key= rule=3 repeated"_s,
        u"6 condition <5 key= rule=3"_s,
        u"7 rule <1 key=В rule=4"_s,
        u"8 condition <7 key= rule=4"_s,
        u"9 rule <0 key= rule=5 goal-name+parent"_s,
        u"10 condition <9 key= rule=5"_s,
        u"11 rule <0 key=Г rule=6 parent"_s,
        u"12 condition <11 key= rule=6"_s,
        u"13 rule <11 key=Д rule=7"_s,
        u"14 condition <13 key= rule=7"_s,
        u"15 rule <0 key= rule=8 empty"_s,
        u"16 condition <15 key= rule=8"_s,
        u"17 end <0 key= rule=0 selected"_s,
    };
    // clang-format on
    QCOMPARE(Links(BuildGoalTree(es)), expected);
}

QTEST_GUILESS_MAIN(tst_GoalTree)
#include "tst_goaltree.moc"
