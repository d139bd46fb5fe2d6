// SPDX-License-Identifier: MIT
#include "Conclude.h"

#include "model/Condition.h"
#include "model/Numbers.h"
#include "model/TextTable.h"
#include "model/VarIndex.h"

#include <QCoreApplication>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvik {

namespace {

constexpr QStringView CrLf = u"\r\n";

// Appends CR LF and the line's number as NumToText writes it (" 12"), then ". ": the start of
// every listed line, written straight into the text instead of through a text of its own.
void appendLineStart(QString &text, qint64 number)
{
    char16_t digits[24];
    char16_t *end = digits + std::size(digits);
    char16_t *at = end;
    *--at = u' ';
    *--at = u'.';
    for (auto v = quint64(number);; v /= 10) {
        *--at = char16_t(u'0' + v % 10);
        if (v < 10)
            break;
    }
    *--at = u' '; // the sign position of a number that is never negative
    *--at = u'\n';
    *--at = u'\r';
    text.append(QStringView(at, end));
}

} // namespace

const FixedText *GoalComment(const ES &es, float value)
{
    // The bounds are single-precision values, compared exactly; the tests run in this order,
    // so -0.1 takes the negative comment and 0.1 the zero one.
    const float tenth = 0.1f;
    if (value >= -10.0f && value <= -tenth)
        return &es.GoalMinus;
    if (value >= -tenth && value <= tenth)
        return &es.GoalZero;
    if (value >= tenth && value <= 10.0f)
        return &es.GoalPlus;
    return nullptr;
}

InferencePlan PlanInference(const KnowledgeBase &es, std::vector<ConditionParts> *parts)
{
    const qsizetype ruleCount = es.RuleList.count();
    InferencePlan plan;
    plan.tests.resize(size_t(ruleCount));
    if (parts)
        parts->assign(size_t(ruleCount), ConditionParts());

    // The lookup, like the answers table, covers the first 10000 variables. Slot s of the
    // variable at position k is value text 3(k-1) + s-1, so "last" orders the slots by position
    // first and then var1, var2, var3, as RuleFind does.
    const qsizetype n = std::min<qsizetype>(es.VarList.count(), AnswerTable::Size);
    std::vector<QStringView> nameTexts;
    std::vector<QStringView> valueTexts;
    nameTexts.reserve(size_t(n));
    valueTexts.reserve(size_t(3 * n));
    for (qsizetype k = 1; k <= n; ++k) {
        const ORVvar &var = es.VarList.at(k);
        nameTexts.emplace_back(var.VarName());
        valueTexts.emplace_back(var.var1());
        valueTexts.emplace_back(var.var2());
        valueTexts.emplace_back(var.var3());
    }
    LastContaining names(std::move(nameTexts));
    LastContaining values(std::move(valueTexts));

    // Every rule's texts are read first and looked up together; a text joined from several
    // parts of its condition is kept here until then, the others are views of the conditions.
    std::vector<QString> joined;
    // Knowledge bases use a handful of weights over and over, so each text is read once.
    TextTable weightTexts;
    std::vector<double> weights;
    for (qsizetype p = 1; p <= ruleCount; ++p) {
        const QString &condition = es.RuleList.at(p).RuleCondition();
        if (condition.isEmpty())
            continue;
        const ConditionReading read = ReadCondition(condition);
        const auto lasting = [&](ConditionReading::Part part) {
            if (!read.joined(part))
                return read.part(part);
            joined.push_back(read.part(part).toString());
            return QStringView(joined.back());
        };
        RuleTest &test = plan.tests[size_t(p - 1)];
        if (const int known = weightTexts.find(read.weight()); known != TextTable::None) {
            test.weight = weights[size_t(known)];
        } else {
            test.weight = LeadingNumber(read.weight());
            weightTexts.insert(lasting(ConditionReading::Weight));
            weights.push_back(test.weight);
        }
        test.op = read.op();
        test.reading = RuleReading::VariableNotFound;
        // Each rule with a condition asks one of each, so the k-th such rule's lookups are
        // the k-th of each.
        names.add(lasting(ConditionReading::Variable));
        values.add(lasting(ConditionReading::Value));
        if (parts)
            (*parts)[size_t(p - 1)] = read.parts();
    }
    // The values first: each lookup lets its table go once it is answered, and the names,
    // longer to answer, then build their automaton with only their own table beside it.
    values.resolve();
    names.resolve();
    int lookup = 0;
    for (size_t r = 0; r < size_t(ruleCount); ++r) {
        if (plan.tests[r].reading == RuleReading::EmptyCondition)
            continue;
        RuleTest &test = plan.tests[r];
        const int asked = lookup++;
        if (const int found = names.answer(asked); found != LastContaining::None) {
            test.position = found + 1;
            const int slot = values.answer(asked);
            test.slot = quint8(slot == LastContaining::None ? 0 : slot % 3 + 1);
            test.reading = RuleReading::Tested;
        } else {
            test.op = Operator::None;
        }
    }

    // Only the names that some child gives as its parent need a group: each such name is
    // numbered in the order of the first child naming it, and its group in the order of the
    // first rule bearing it.
    TextTable parents;
    std::vector<int> parentOf(size_t(ruleCount), TextTable::None);
    for (qsizetype p = 1; p <= ruleCount; ++p) {
        const QString &parent = es.RuleList.at(p).RuleParent();
        if (parent != QStringView(RootParent))
            parentOf[size_t(p - 1)] = parents.insert(parent);
    }
    std::vector<int> groupOfParent(size_t(parents.size()), -1);
    plan.nameGroup.assign(size_t(ruleCount), InferencePlan::NoGroup);
    for (qsizetype p = 1; p <= ruleCount; ++p) {
        const int parent = parents.find(es.RuleList.at(p).RuleName());
        if (parent == TextTable::None)
            continue;
        int &group = groupOfParent[size_t(parent)];
        if (group < 0)
            group = plan.groups++;
        plan.nameGroup[size_t(p - 1)] = group;
    }
    plan.parentGroup.resize(size_t(ruleCount));
    for (size_t r = 0; r < size_t(ruleCount); ++r) {
        const int parent = parentOf[r];
        plan.parentGroup[r] = parent == TextTable::None ? InferencePlan::Root
            : groupOfParent[size_t(parent)] >= 0        ? groupOfParent[size_t(parent)]
                                                        : InferencePlan::NoParent;
    }
    return plan;
}

QString ConclusionsHeading()
{
    //: Opens the conclusions text; the numbered explanations follow on the next lines.
    return QCoreApplication::translate("Conclusions", "Выводы: ");
}

QString GoalValueHeading()
{
    //: Precedes the goal value (a number) in the conclusions.
    return QCoreApplication::translate("Conclusions", "Значение цели: ");
}

QString RecommendationHeading()
{
    //: Precedes the goal comment chosen for the goal value. "рекоммендует" (sic) is the designed
    //: text.
    return QCoreApplication::translate("Conclusions", "ORVIK рекоммендует: ");
}

namespace {

struct Headings
{
    QString conclusions = ConclusionsHeading();
    QString goalValue = GoalValueHeading();
    QString recommendation = RecommendationHeading();

    // 85 for the line breaks, the goal value and the rest of the comment's room: with the
    // Russian headings (43 characters) the figure the consultation has always reckoned with.
    qint64 fixedLength() const
    {
        return 85 + conclusions.size() + goalValue.size() + recommendation.size()
            + 2 * FixedText::Width;
    }
};

} // namespace

qint64 ConclusionsFixedLength()
{
    return Headings().fixedLength();
}

Conclusions Conclude(ES &es, ConcludeTrace *trace)
{
    return Conclude(es, PlanInference(es), trace);
}

Conclusions Conclude(ES &es, const InferencePlan &plan, ConcludeTrace *trace)
{
    const qsizetype ruleCount = es.RuleList.count();
    Q_ASSERT(qsizetype(plan.tests.size()) == ruleCount);

    // A condition's outcome depends only on the answers and the variables, which a run does not
    // change, so each rule is evaluated once and its outcome reused wherever the rule is looked
    // at.
    std::vector<bool> holds(static_cast<size_t>(ruleCount));
    std::vector<qint64> holdingInGroup(size_t(plan.groups));
    for (qsizetype p = 1; p <= ruleCount; ++p) {
        const RuleTest &test = plan.tests[size_t(p - 1)];
        if (!test.holds(es.Answers.at(test.position)))
            continue;
        holds[size_t(p - 1)] = true;
        // Every rule is evaluated at least once per run (roots in their own right, all others
        // as candidate parents of any child), so every rule that holds is marked fired.
        es.RuleList.at(p).setRuleResult(true);
        if (const int group = plan.nameGroup[size_t(p - 1)]; group >= 0)
            ++holdingInGroup[size_t(group)];
    }

    // A root is listed when it holds, a child once per holding rule of its parent's name.
    // Knowing every rule's listings, the text can be sized before it is built.
    std::vector<qint64> listings(static_cast<size_t>(ruleCount));
    // What ConclusionsLength reckons, summed as the listings are known.
    // Looked up once a run: a test of many cases runs Conclude for each.
    const Headings headings;
    qint64 length = headings.fixedLength();
    for (qsizetype p = 1; p <= ruleCount; ++p) {
        const int parent = plan.parentGroup[size_t(p - 1)];
        const qint64 listed = parent == InferencePlan::Root ? qint64(holds[size_t(p - 1)])
            : parent >= 0                                   ? holdingInGroup[size_t(parent)]
                                                            : 0;
        listings[size_t(p - 1)] = listed;
        if (listed != 0 && length <= MaxConclusionsLength)
            length += listed * ConclusionLineLength(es.RuleList.at(p));
    }
    if (trace) {
        trace->holds = holds;
        trace->listings = listings;
    }
    if (length > MaxConclusionsLength) {
        es.GoalValue = 0.0f;
        return { QString(),
                 QCoreApplication::translate(
                     "Conclusions",
                     "Выводов слишком много: их текст не поместится в памяти. Проверьте имена "
                     "правил и их родителей: каждое правило-потомок выводится столько раз, сколько "
                     "выполненных правил носят имя его родителя.") };
    }

    QString text;
    text.reserve(length);
    text += headings.conclusions;
    qint64 counter = 0;
    const auto list = [&](qsizetype p) {
        ++counter;
        appendLineStart(text, counter);
        text += es.RuleList.at(p).RuleExplanation();
        if (trace)
            trace->listed.push_back(p);
    };
    const auto add = [&](double weight) {
        es.GoalValue = AddToSingle(es.GoalValue, weight);
        if (trace) {
            trace->goalValues.push_back(es.GoalValue);
            trace->addedAt.push_back(qsizetype(counter)); // the line about to be listed
        }
    };

    for (qsizetype p = 1; p <= ruleCount; ++p) {
        const bool own = holds[size_t(p - 1)];
        for (qint64 t = 0; t < listings[size_t(p - 1)]; ++t) {
            // The weight goes in once per listing in which the rule's own condition holds, each
            // addition rounded on its own.
            if (own)
                add(plan.tests[size_t(p - 1)].weight);
            list(p);
        }
    }

    text += CrLf % CrLf % headings.goalValue % NumToText(es.GoalValue) % CrLf
        % headings.recommendation;
    if (const FixedText *comment = GoalComment(es, es.GoalValue))
        text += comment->text();
    if (trace)
        trace->goalValue = es.GoalValue;
    es.GoalValue = 0.0f;
    return { text, QString() };
}

} // namespace orvik
