// SPDX-License-Identifier: MIT
#include "SessionFields.h"

#include "model/AnswerTable.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <iterator>

namespace orvik {

namespace sessionfile {

namespace {

using Owner = SessionFieldInfo::Owner;
using Form = RecordForm;
using Lines = const SessionLines &;
using Line = const qint64 &;
using Kb = const KnowledgeBase &;

// The answers table has 10000 entries, so no knowledge base may hold more variables; rule
// counts and positions are 16-bit signed, which leaves 32766 rules.
constexpr qint64 MaxVariables = AnswerTable::Size;
// The largest 16-bit signed value is 32767, so this limit leaves one value free above the last
// rule's position.
constexpr qint64 MaxRules = 32766;

// The getter is a template argument, so each instantiation is a plain function whose address fits
// FieldHome::text. The index goes to VarList.at as it comes, while the table's line functions
// subtract one: variable 1 is VarList.at(1) here but vars[0] in SessionLines.
template<const QString &(ORVvar::*Get)() const>
const QString &varText(Kb kb, qsizetype k)
{
    return (kb.VarList.at(k).*Get)();
}

// Stores into the variable being made, not into a knowledge base, so a caller can fill in all its
// fields before adding it to the list. The setter takes an rvalue, hence the move.
template<void (ORVvar::*Set)(QString &&)>
void storeVar(ORVvar &var, QString &&text)
{
    (var.*Set)(std::move(text));
}

// The counterpart of varText for rules, with the same index convention. It returns a reference, so
// the text must be used before the knowledge base changes.
template<const QString &(ORVrule::*Get)() const>
const QString &ruleText(Kb kb, qsizetype k)
{
    return (kb.RuleList.at(k).*Get)();
}

template<void (ORVrule::*Set)(QString &&)>
void storeRule(ORVrule &rule, QString &&text)
{
    (rule.*Set)(std::move(text));
}

// Goal fields are data members rather than getters, so the template takes a pointer to member. The
// index is there only to match the signature of FieldHome::text.
template<FixedText KnowledgeBase::*Goal>
const QString &goalText(Kb kb, qsizetype /*index*/)
{
    return (kb.*Goal).text();
}

// A named rvalue reference is an lvalue, so assign receives the text without a move. Going through
// FixedText keeps the goal's own type in charge of what it holds.
template<FixedText KnowledgeBase::*Goal>
void storeGoal(KnowledgeBase &kb, QString &&text)
{
    (kb.*Goal).assign(text);
}

// The names and words the reader's messages and the check's findings are made of are translated
// where they are shown.
// clang-format off
constexpr FieldHome Fields[] = {
    { { SessionField::Name, Owner::File, false, false,
        QT_TRANSLATE_NOOP("SessionFile", "имя экспертной системы"),
        QT_TRANSLATE_NOOP("SessionFile", "ожидалось"),
        QT_TRANSLATE_NOOP("SessionFile", "в имени экспертной системы") },
      Form::Text, {}, Owner::File,
      [](Lines l, qsizetype) -> Line { return l.name; },
      [](Kb kb, qsizetype) -> const QString & { return kb.SessionName; },
      [](KnowledgeBase &kb, QString &&text) { kb.SessionName = std::move(text); },
      nullptr, nullptr },
    { { SessionField::Goal, Owner::File, true, false,
        QT_TRANSLATE_NOOP("SessionFile", "цель"),
        QT_TRANSLATE_NOOP("SessionFile", "ожидалась"),
        QT_TRANSLATE_NOOP("SessionFile", "в цели") },
      Form::Fixed, {}, Owner::File,
      [](Lines l, qsizetype) -> Line { return l.goal; },
      goalText<&KnowledgeBase::GoalText>,
      storeGoal<&KnowledgeBase::GoalText>, nullptr, nullptr },
    { { SessionField::GoalPlus, Owner::File, true, false,
        QT_TRANSLATE_NOOP("SessionFile", "комментарий к положительному результату"),
        QT_TRANSLATE_NOOP("SessionFile", "ожидался"),
        QT_TRANSLATE_NOOP("SessionFile", "в комментарии к положительному результату") },
      Form::Fixed, {}, Owner::File,
      [](Lines l, qsizetype) -> Line { return l.plus; },
      goalText<&KnowledgeBase::GoalPlus>,
      storeGoal<&KnowledgeBase::GoalPlus>, nullptr, nullptr },
    { { SessionField::GoalZero, Owner::File, true, false,
        QT_TRANSLATE_NOOP("SessionFile", "комментарий к нулевому результату"),
        QT_TRANSLATE_NOOP("SessionFile", "ожидался"),
        QT_TRANSLATE_NOOP("SessionFile", "в комментарии к нулевому результату") },
      Form::Fixed, {}, Owner::File,
      [](Lines l, qsizetype) -> Line { return l.zero; },
      goalText<&KnowledgeBase::GoalZero>,
      storeGoal<&KnowledgeBase::GoalZero>, nullptr, nullptr },
    { { SessionField::GoalMinus, Owner::File, true, false,
        QT_TRANSLATE_NOOP("SessionFile", "комментарий к отрицательному результату"),
        QT_TRANSLATE_NOOP("SessionFile", "ожидался"),
        QT_TRANSLATE_NOOP("SessionFile", "в комментарии к отрицательному результату") },
      Form::Fixed, {}, Owner::File,
      [](Lines l, qsizetype) -> Line { return l.minus; },
      goalText<&KnowledgeBase::GoalMinus>,
      storeGoal<&KnowledgeBase::GoalMinus>, nullptr, nullptr },
    { { SessionField::VarName, Owner::Variable, false, true,
        QT_TRANSLATE_NOOP("SessionFile", "имя переменной %1"),
        QT_TRANSLATE_NOOP("SessionFile", "ожидалось"),
        QT_TRANSLATE_NOOP("SessionFile", "в имени переменной") },
      Form::Text, {}, Owner::File,
      [](Lines l, qsizetype k) -> Line { return l.vars[k - 1].name; },
      varText<&ORVvar::VarName>,
      nullptr, storeVar<&ORVvar::setVarName>, nullptr },
    { { SessionField::Var1, Owner::Variable, false, false,
        QT_TRANSLATE_NOOP("SessionFile", "первое значение переменной %1"),
        QT_TRANSLATE_NOOP("SessionFile", "ожидалось"),
        QT_TRANSLATE_NOOP("SessionFile", "в значении 1") },
      Form::Text, {}, Owner::File,
      [](Lines l, qsizetype k) -> Line { return l.vars[k - 1].values[0]; },
      varText<&ORVvar::var1>,
      nullptr, storeVar<&ORVvar::setvar1>, nullptr },
    { { SessionField::Var2, Owner::Variable, false, false,
        QT_TRANSLATE_NOOP("SessionFile", "второе значение переменной %1"),
        QT_TRANSLATE_NOOP("SessionFile", "ожидалось"),
        QT_TRANSLATE_NOOP("SessionFile", "в значении 2") },
      Form::Text, {}, Owner::File,
      [](Lines l, qsizetype k) -> Line { return l.vars[k - 1].values[1]; },
      varText<&ORVvar::var2>,
      nullptr, storeVar<&ORVvar::setvar2>, nullptr },
    { { SessionField::Var3, Owner::Variable, false, false,
        QT_TRANSLATE_NOOP("SessionFile", "третье значение переменной %1"),
        QT_TRANSLATE_NOOP("SessionFile", "ожидалось"),
        QT_TRANSLATE_NOOP("SessionFile", "в значении 3") },
      Form::Text, {}, Owner::File,
      [](Lines l, qsizetype k) -> Line { return l.vars[k - 1].values[2]; },
      varText<&ORVvar::var3>,
      nullptr, storeVar<&ORVvar::setvar3>, nullptr },
    { { SessionField::RuleName, Owner::Rule, false, true,
        QT_TRANSLATE_NOOP("SessionFile", "имя правила %1"),
        QT_TRANSLATE_NOOP("SessionFile", "ожидалось"),
        QT_TRANSLATE_NOOP("SessionFile", "в имени правила") },
      Form::Text, {}, Owner::File,
      [](Lines l, qsizetype k) -> Line { return l.rules[k - 1].name; },
      ruleText<&ORVrule::RuleName>,
      nullptr, nullptr, storeRule<&ORVrule::setRuleName> },
    { { SessionField::RuleCondition, Owner::Rule, false, false,
        QT_TRANSLATE_NOOP("SessionFile", "условие правила %1"),
        QT_TRANSLATE_NOOP("SessionFile", "ожидалось"),
        QT_TRANSLATE_NOOP("SessionFile", "в условии") },
      Form::Text, {}, Owner::File,
      [](Lines l, qsizetype k) -> Line { return l.rules[k - 1].condition; },
      ruleText<&ORVrule::RuleCondition>,
      nullptr, nullptr, storeRule<&ORVrule::setRuleCondition> },
    { { SessionField::RuleExplanation, Owner::Rule, false, false,
        QT_TRANSLATE_NOOP("SessionFile", "объяснение правила %1"),
        QT_TRANSLATE_NOOP("SessionFile", "ожидалось"),
        QT_TRANSLATE_NOOP("SessionFile", "в объяснении") },
      Form::Text, {}, Owner::File,
      [](Lines l, qsizetype k) -> Line { return l.rules[k - 1].explanation; },
      ruleText<&ORVrule::RuleExplanation>,
      nullptr, nullptr, storeRule<&ORVrule::setRuleExplanation> },
    { { SessionField::RuleParent, Owner::Rule, false, false,
        QT_TRANSLATE_NOOP("SessionFile", "имя родителя правила %1"),
        QT_TRANSLATE_NOOP("SessionFile", "ожидалось"),
        QT_TRANSLATE_NOOP("SessionFile", "в имени родителя") },
      Form::Text, {}, Owner::File,
      [](Lines l, qsizetype k) -> Line { return l.rules[k - 1].parent; },
      ruleText<&ORVrule::RuleParent>,
      nullptr, nullptr, storeRule<&ORVrule::setRuleParent> },
    { { SessionField::Marker, Owner::File, false, false,
        QT_TRANSLATE_NOOP("SessionFile", "метка GOAL"),
        QT_TRANSLATE_NOOP("SessionFile", "ожидалась"), "" },
      Form::Marker, GoalMarker, Owner::File,
      [](Lines l, qsizetype) -> Line { return l.markerLine; },
      nullptr, nullptr, nullptr, nullptr },
    { { SessionField::VarCount, Owner::File, false, false,
        QT_TRANSLATE_NOOP("SessionFile", "число переменных"),
        QT_TRANSLATE_NOOP("SessionFile", "ожидалось"), "" },
      Form::Count, {}, Owner::Variable,
      [](Lines l, qsizetype) -> Line { return l.varCount; },
      nullptr, nullptr, nullptr, nullptr },
    { { SessionField::RuleCount, Owner::File, false, false,
        QT_TRANSLATE_NOOP("SessionFile", "число правил"),
        QT_TRANSLATE_NOOP("SessionFile", "ожидалось"), "" },
      Form::Count, {}, Owner::Rule,
      [](Lines l, qsizetype) -> Line { return l.ruleCount; },
      nullptr, nullptr, nullptr, nullptr },
    { { SessionField::End, Owner::File, false, false,
        QT_TRANSLATE_NOOP("SessionFile", "метка END"),
        QT_TRANSLATE_NOOP("SessionFile", "ожидалась"), "" },
      Form::Marker, EndMarker, Owner::File,
      [](Lines l, qsizetype) -> Line { return l.end; },
      nullptr, nullptr, nullptr, nullptr },
};
// clang-format on

constexpr bool inFieldOrder()
{
    // HomeOf indexes the table by the enum value instead of searching, so entry i must describe
    // field i: VarName is 5 and must stand sixth. Swapping two entries stops the build here rather
    // than mixing up two records.
    for (size_t i = 0; i < std::size(Fields); ++i) {
        if (size_t(Fields[i].info.field) != i)
            return false;
        // The texts of the knowledge base are the ones a check can point into.
        const bool text = Fields[i].form == Form::Text || Fields[i].form == Form::Fixed;
        // Three statements must agree for each entry: its form is Text or Fixed, it has an
        // "inside" phrase, and it lies below SessionTextFields. RuleParent is 12 and the last to
        // pass as text; Marker is 13 and must not. Entries without a phrase need "" rather than
        // null, because the first character is read.
        if (text != (Fields[i].info.inside[0] != '\0') || text != (i < size_t(SessionTextFields)))
            return false;
    }
    // End is 16, so 17 entries are required. This relies on End staying the last enumerator: a
    // field added behind it would not be missed here, so new ones go in front.
    return std::size(Fields) == size_t(SessionField::End) + 1;
}
static_assert(inFieldOrder(), "one entry per record, in the order of SessionField");

// Every record once in the file's order, each entry's records right behind their list's count,
// and the end marker last.
constexpr bool wholeOrder()
{
    bool seen[std::size(Fields)] = {};
    // The list whose entries may come next; File means that none is open.
    Owner entries = Owner::File;
    for (const SessionField field : RecordOrder) {
        const FieldHome &home = Fields[size_t(field)];
        if (seen[size_t(field)])
            return false;
        seen[size_t(field)] = true;
        // Records of the file itself may stand anywhere, but those of a variable or rule only
        // while their list is open.
        if (home.info.owner != Owner::File && home.info.owner != entries)
            return false;
        // A count opens its list and any other record passes on its own owner. VarCount opens
        // Variable, VarName to Var3 keep it, RuleCount switches to Rule and End returns to File. A
        // file record put between two variable records would close the list, and the next variable
        // record would fail the check.
        entries = home.form == Form::Count ? home.entries : home.info.owner;
    }
    // With repeats refused above, finding every field seen means that RecordOrder holds each one
    // exactly once.
    return std::all_of(std::begin(seen), std::end(seen), [](bool s) { return s; })
        && RecordOrder[std::size(RecordOrder) - 1] == SessionField::End;
}
static_assert(wholeOrder(), "every record once, in an order the reader can follow");

} // namespace

const FieldHome &HomeOf(SessionField field)
{
    // There is no range check: the static_assert on inFieldOrder vouches for every enumerator, but
    // not for a number cast to SessionField. The reference points into a constant table and stays
    // valid for the whole run.
    return Fields[size_t(field)];
}

std::span<const FieldHome *const> EntryRecords(size_t countAt)
{
    // Built at compile time, with the table entries rearranged from enum order into file order. It
    // has to be static, because the returned span points into it after the call ends.
    static constexpr auto homes = [] {
        std::array<const FieldHome *, std::size(RecordOrder)> h {};
        for (size_t i = 0; i < h.size(); ++i)
            h[i] = &Fields[size_t(RecordOrder[i])];
        return h;
    }();
    // countAt must be the position of a count. For any other record entries is File, and the run
    // found would be file records instead of a list's entry.
    const Owner entries = homes[countAt]->entries;
    size_t end = countAt + 1;
    // The run stops at the first record with another owner. VarCount stands at 6, so end moves
    // from 7 to RuleCount at 11 and the span covers the four records 7 to 10. For RuleCount at 11
    // it covers 12 to 15 and stops at End.
    while (end < homes.size() && homes[end]->info.owner == entries)
        ++end;
    return std::span(homes).subspan(countAt + 1, end - countAt - 1);
}

qsizetype EntryCount(const KnowledgeBase &kb, Owner entries)
{
    // Anything but Variable is taken as rules, File included, so pass only the entries value of a
    // count. EntryLimit chooses the same way.
    return entries == Owner::Variable ? kb.VarList.count() : kb.RuleList.count();
}

qint64 EntryLimit(Owner entries)
{
    return entries == Owner::Variable ? MaxVariables : MaxRules;
}

// The reader fills in the lines through the same table; they are its own to change.
qint64 &LineOf(SessionLines &lines, SessionField field, qsizetype index)
{
    // Casting const away is allowed because lines itself is not const and the table's functions
    // return references into it. The variable or rule must already be in its list, as index - 1 is
    // not checked. Reading through const does not detach a QList, so a copy of lines sharing the
    // list would change too; fill in lines before copying them. Growing the list can invalidate
    // the reference.
    return const_cast<qint64 &>(HomeOf(field).line(lines, index));
}

} // namespace sessionfile

using sessionfile::HomeOf;

qint64 SessionLines::line(Field field, qsizetype index) const
{
    using Owner = SessionFieldInfo::Owner;
    const Owner owner = HomeOf(field).info.owner;
    // The table's functions index the lists unchecked, so the range is tested first. With three
    // variables, index 3 reads vars[2], while 0 and 4 give 0. For the file's own records the index
    // is ignored.
    if ((owner == Owner::Variable && (index < 1 || index > vars.size()))
        || (owner == Owner::Rule && (index < 1 || index > rules.size())))
        return 0;
    return HomeOf(field).line(*this, index);
}

const SessionFieldInfo &FieldInfo(SessionField field)
{
    // Hands out only the descriptive part of the entry; its form and its access functions stay
    // with the reader and writer.
    return HomeOf(field).info;
}

QString FieldName(SessionField field, qsizetype index)
{
    // Translated on each call, so the name follows the translators installed at that moment.
    const QString name = QCoreApplication::translate("SessionFile", HomeOf(field).info.name);
    // QString::arg warns when there is no place marker, and names such as "цель" have none.
    // "условие правила %1" with index 3 becomes "условие правила 3".
    return name.contains(u"%1") ? name.arg(index) : name;
}

QString FieldText(const KnowledgeBase &kb, SessionField field, qsizetype index)
{
    const sessionfile::FieldHome &home = HomeOf(field);
    // Markers and counts have no text function and give an empty text. Unlike SessionLines::line,
    // nothing checks the index here: a variable or rule field needs the 1-based position of an
    // existing entry, and the default 0 suits only the file's own records.
    return home.text ? home.text(kb, index) : QString();
}

} // namespace orvik
