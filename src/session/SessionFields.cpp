// SPDX-License-Identifier: MIT
#include "SessionFields.h"

#include "SessionFile.h"

namespace orvik {

namespace {

// Each record once: what it is, where its line is kept and where the knowledge base holds its
// text. The reader, the tools' line numbers and the checks all take them from here.
struct FieldHome
{
    SessionFieldInfo info;
    const qint64 &(*line)(const SessionLines &lines, qsizetype index);
    QString (*text)(const KnowledgeBase &kb, qsizetype index);
};

using Owner = SessionFieldInfo::Owner;
using Lines = const SessionLines &;
using Line = const qint64 &;

// clang-format off
constexpr FieldHome Fields[] = {
    { { SessionField::Name, Owner::File, false, false,
        u"имя экспертной системы", u"ожидалось", u"в имени экспертной системы" },
      [](Lines l, qsizetype) -> Line { return l.name; },
      [](const KnowledgeBase &kb, qsizetype) { return kb.SessionName; } },
    { { SessionField::Goal, Owner::File, true, false,
        u"цель", u"ожидалась", u"в цели" },
      [](Lines l, qsizetype) -> Line { return l.goal; },
      [](const KnowledgeBase &kb, qsizetype) { return kb.GoalText.text(); } },
    { { SessionField::GoalPlus, Owner::File, true, false,
        u"комментарий к положительному результату", u"ожидался",
        u"в комментарии к положительному результату" },
      [](Lines l, qsizetype) -> Line { return l.plus; },
      [](const KnowledgeBase &kb, qsizetype) { return kb.GoalPlus.text(); } },
    { { SessionField::GoalZero, Owner::File, true, false,
        u"комментарий к нулевому результату", u"ожидался",
        u"в комментарии к нулевому результату" },
      [](Lines l, qsizetype) -> Line { return l.zero; },
      [](const KnowledgeBase &kb, qsizetype) { return kb.GoalZero.text(); } },
    { { SessionField::GoalMinus, Owner::File, true, false,
        u"комментарий к отрицательному результату", u"ожидался",
        u"в комментарии к отрицательному результату" },
      [](Lines l, qsizetype) -> Line { return l.minus; },
      [](const KnowledgeBase &kb, qsizetype) { return kb.GoalMinus.text(); } },
    { { SessionField::VarName, Owner::Variable, false, true,
        u"имя переменной %1", u"ожидалось", u"в имени переменной" },
      [](Lines l, qsizetype k) -> Line { return l.vars[k - 1].name; },
      [](const KnowledgeBase &kb, qsizetype k) { return kb.VarList.at(k).VarName(); } },
    { { SessionField::Var1, Owner::Variable, false, false,
        u"первое значение переменной %1", u"ожидалось", u"в значении 1" },
      [](Lines l, qsizetype k) -> Line { return l.vars[k - 1].values[0]; },
      [](const KnowledgeBase &kb, qsizetype k) { return kb.VarList.at(k).var1(); } },
    { { SessionField::Var2, Owner::Variable, false, false,
        u"второе значение переменной %1", u"ожидалось", u"в значении 2" },
      [](Lines l, qsizetype k) -> Line { return l.vars[k - 1].values[1]; },
      [](const KnowledgeBase &kb, qsizetype k) { return kb.VarList.at(k).var2(); } },
    { { SessionField::Var3, Owner::Variable, false, false,
        u"третье значение переменной %1", u"ожидалось", u"в значении 3" },
      [](Lines l, qsizetype k) -> Line { return l.vars[k - 1].values[2]; },
      [](const KnowledgeBase &kb, qsizetype k) { return kb.VarList.at(k).var3(); } },
    { { SessionField::RuleName, Owner::Rule, false, true,
        u"имя правила %1", u"ожидалось", u"в имени правила" },
      [](Lines l, qsizetype k) -> Line { return l.rules[k - 1].name; },
      [](const KnowledgeBase &kb, qsizetype k) { return kb.RuleList.at(k).RuleName(); } },
    { { SessionField::RuleCondition, Owner::Rule, false, false,
        u"условие правила %1", u"ожидалось", u"в условии" },
      [](Lines l, qsizetype k) -> Line { return l.rules[k - 1].condition; },
      [](const KnowledgeBase &kb, qsizetype k) { return kb.RuleList.at(k).RuleCondition(); } },
    { { SessionField::RuleExplanation, Owner::Rule, false, false,
        u"объяснение правила %1", u"ожидалось", u"в объяснении" },
      [](Lines l, qsizetype k) -> Line { return l.rules[k - 1].explanation; },
      [](const KnowledgeBase &kb, qsizetype k) { return kb.RuleList.at(k).RuleExplanation(); } },
    { { SessionField::RuleParent, Owner::Rule, false, false,
        u"имя родителя правила %1", u"ожидалось", u"в имени родителя" },
      [](Lines l, qsizetype k) -> Line { return l.rules[k - 1].parent; },
      [](const KnowledgeBase &kb, qsizetype k) { return kb.RuleList.at(k).RuleParent(); } },
    { { SessionField::Marker, Owner::File, false, false,
        u"метка GOAL", u"ожидалась", {} },
      [](Lines l, qsizetype) -> Line { return l.markerLine; },
      [](const KnowledgeBase &, qsizetype) { return QString(); } },
    { { SessionField::VarCount, Owner::File, false, false,
        u"число переменных", u"ожидалось", {} },
      [](Lines l, qsizetype) -> Line { return l.varCount; },
      [](const KnowledgeBase &, qsizetype) { return QString(); } },
    { { SessionField::RuleCount, Owner::File, false, false,
        u"число правил", u"ожидалось", {} },
      [](Lines l, qsizetype) -> Line { return l.ruleCount; },
      [](const KnowledgeBase &, qsizetype) { return QString(); } },
};
// clang-format on

constexpr bool inFieldOrder()
{
    for (size_t i = 0; i < std::size(Fields); ++i) {
        if (size_t(Fields[i].info.field) != i)
            return false;
    }
    return std::size(Fields) == size_t(SessionField::RuleCount) + 1
        && !Fields[SessionTextFields - 1].info.inside.isEmpty()
        && Fields[SessionTextFields].info.inside.isEmpty();
}
static_assert(inFieldOrder(), "one entry per record, in the order of SessionField");

const FieldHome &homeOf(SessionField field)
{
    return Fields[size_t(field)];
}

} // namespace

namespace sessionfile {

// The reader fills in the lines through the same table; they are its own to change.
qint64 &LineOf(SessionLines &lines, SessionField field, qsizetype index)
{
    return const_cast<qint64 &>(homeOf(field).line(lines, index));
}

} // namespace sessionfile

qint64 SessionLines::line(Field field, qsizetype index) const
{
    const Owner owner = homeOf(field).info.owner;
    if ((owner == Owner::Variable && (index < 1 || index > vars.size()))
        || (owner == Owner::Rule && (index < 1 || index > rules.size())))
        return 0;
    return homeOf(field).line(*this, index);
}

const SessionFieldInfo &FieldInfo(SessionField field)
{
    return homeOf(field).info;
}

QString FieldName(SessionField field, qsizetype index)
{
    const QStringView name = homeOf(field).info.name;
    return name.contains(u"%1") ? name.toString().arg(index) : name.toString();
}

QString FieldText(const KnowledgeBase &kb, SessionField field, qsizetype index)
{
    return homeOf(field).text(kb, index);
}

} // namespace orvik
