// SPDX-License-Identifier: MIT
#include "Explain.h"
#include "TestCases.h"

#include "model/Numbers.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

RuleVerdict verdictOf(const RuleTest &test, bool holds)
{
    if (test.reading == RuleReading::EmptyCondition)
        return RuleVerdict::EmptyCondition;
    if (test.reading == RuleReading::VariableNotFound)
        return RuleVerdict::VariableNotFound;
    if (holds)
        return RuleVerdict::Holds;
    if (test.op == Operator::None)
        return RuleVerdict::NoOperator;
    return test.slot == 0 ? RuleVerdict::ValueNotFound : RuleVerdict::AnswerDiffers;
}

// A goal value as the conclusions show it, without the sign position's blank.
QString valueText(float value)
{
    return NumToText(value).trimmed();
}

QString ruleRef(const ES &es, qsizetype p)
{
    return u"правилом "_s + QString::number(p) + u' ' + ShownText(es.RuleList.at(p).RuleName());
}

// "1 («01.заряжен»)", "0 (нет ответа)".
QString answerText(const ORVvar &var, int answer)
{
    switch (answer) {
    case 0:
        return u"0 (нет ответа)"_s;
    case 1:
        return u"1 ("_s + ShownText(var.var1()) + u')';
    case 2:
        return u"2 ("_s + ShownText(var.var2()) + u')';
    case 3:
        return u"3 ("_s + ShownText(var.var3()) + u')';
    default:
        return QString::number(answer);
    }
}

QString timesText(qint64 n)
{
    const qint64 tens = n % 100;
    const qint64 ones = n % 10;
    const bool few = ones >= 2 && ones <= 4 && (tens < 12 || tens > 14);
    return QString::number(n) + (few ? u" раза"_s : u" раз"_s);
}

} // namespace

// What the condition compared, or why it compared nothing.
QString RuleConditionText(const ES &es, const ExplainedRule &rule)
{
    switch (rule.verdict) {
    case RuleVerdict::EmptyCondition:
        return u"не выполнено: условие пустое"_s;
    case RuleVerdict::VariableNotFound:
        return u"не выполнено: ни одна переменная не содержит в имени "_s
            + ShownText(rule.variableText);
    case RuleVerdict::Holds:
    case RuleVerdict::NoOperator:
    case RuleVerdict::ValueNotFound:
    case RuleVerdict::AnswerDiffers:
        break;
    }
    const ORVvar &var = es.VarList.at(rule.position);
    QString variable
        = u"переменная "_s + QString::number(rule.position) + u' ' + ShownText(var.VarName());
    if (rule.variableText != var.VarName())
        variable += u" (найдена по "_s + ShownText(rule.variableText) + u')';
    const QString answer = u"ответ "_s + answerText(var, rule.answer);
    const QString value = rule.slot == 0
        ? u"ни одно значение не содержит "_s + ShownText(rule.valueText)
            + u", поэтому ответ сравнивается с 0"_s
        : ShownText(rule.valueText) + u" — значение "_s + QString::number(rule.slot);
    const QString slot = QString::number(rule.slot);
    const QString requirement = rule.op == Operator::NotEqual
        ? u"знак «<>» требует ответа, отличного от "_s + slot
        : u"знак «=» требует ответа "_s + slot;
    switch (rule.verdict) {
    case RuleVerdict::Holds:
        return u"выполнено: "_s + variable + u", "_s + answer + u"; "_s + value + u"; "_s
            + requirement;
    case RuleVerdict::NoOperator:
        return u"не выполнено: вне скобок нет знака «=» или «<>» ("_s + variable + u", "_s + answer
            + u')';
    case RuleVerdict::ValueNotFound:
    case RuleVerdict::AnswerDiffers:
        return u"не выполнено: "_s + variable + u", "_s + answer + u"; "_s + value + u"; "_s
            + requirement;
    case RuleVerdict::EmptyCondition:
    case RuleVerdict::VariableNotFound:
        break;
    }
    return {};
}

QString RuleListingText(const ES &es, const ExplainedRule &rule, qsizetype p)
{
    const QString parentName = ShownText(es.RuleList.at(p).RuleParent());
    if (rule.listings == 0) {
        switch (rule.parent) {
        case ParentRole::Root:
            return u"не выведено: правило верхнего уровня выводится, только когда выполнено его "
                   u"условие"_s;
        case ParentRole::Missing:
            return u"не выведено: правила с именем "_s + parentName
                + u", названного родителем, нет"_s;
        case ParentRole::Named:
            return u"не выведено: ни одно правило с именем "_s + parentName + u" не выполнено"_s;
        }
    }
    QString text = u"выведено "_s + timesText(rule.listings);
    if (rule.parent == ParentRole::Named) {
        text += u" — по разу под каждым выполненным правилом с именем "_s + parentName;
        if (rule.verdict != RuleVerdict::Holds)
            text += u"; вес не прибавляется, так как его условие не выполнено"_s;
    }
    if (rule.lines.empty())
        return text + u" (текст выводов не строится)"_s;
    text += u':';
    for (const ExplainedLine &line : rule.lines) {
        text += u"\n     вывод "_s + QString::number(line.line);
        if (line.parent != 0)
            text += u" под "_s + ruleRef(es, line.parent);
        text += line.added ? u": вес прибавлен, значение цели "_s
                           : u": вес не прибавлен, значение цели "_s;
        text += valueText(line.goalValue);
    }
    return text;
}

Explanation Explain(ES &es)
{
    std::vector<ConditionParts> parts;
    const InferencePlan plan = PlanInference(es, &parts);
    const float start = es.GoalValue;
    ConcludeTrace trace;
    Explanation result;
    result.conclusions = Conclude(es, plan, &trace);

    const size_t ruleCount = plan.tests.size();
    // The holding rules of each name that some child names as its parent, in list order: the
    // t-th line of a child is the one it gets under the t-th of them.
    std::vector<std::vector<qsizetype>> holders(size_t(plan.groups));
    result.rules.resize(ruleCount);
    for (size_t r = 0; r < ruleCount; ++r) {
        const RuleTest &test = plan.tests[r];
        const bool holds = trace.holds[r];
        ExplainedRule &rule = result.rules[r];
        rule.verdict = verdictOf(test, holds);
        rule.variableText = std::move(parts[r].variable);
        rule.valueText = std::move(parts[r].value);
        rule.weightText = std::move(parts[r].weight);
        rule.op = parts[r].op;
        rule.position = test.position;
        rule.answer = es.Answers.at(test.position);
        rule.slot = test.slot;
        rule.weight = test.weight;
        const int parent = plan.parentGroup[r];
        rule.parent = parent == InferencePlan::Root ? ParentRole::Root
            : parent >= 0                           ? ParentRole::Named
                                                    : ParentRole::Missing;
        rule.listings = trace.listings[r];
        if (holds && plan.nameGroup[r] >= 0)
            holders[size_t(plan.nameGroup[r])].push_back(qsizetype(r) + 1);
    }

    float goal = start;
    size_t addition = 0;
    for (size_t i = 0; i < trace.listed.size(); ++i) {
        const qsizetype p = trace.listed[i];
        ExplainedRule &rule = result.rules[size_t(p - 1)];
        ExplainedLine line;
        line.line = qint64(i) + 1;
        if (const int group = plan.parentGroup[size_t(p - 1)]; group >= 0)
            line.parent = holders[size_t(group)][rule.lines.size()];
        if (addition < trace.addedAt.size() && trace.addedAt[addition] == qsizetype(i)) {
            line.added = true;
            goal = trace.goalValues[addition++];
        }
        line.goalValue = goal;
        rule.lines.push_back(line);
    }

    result.goalValue = trace.goalValue;
    result.recommendation = result.conclusions.error.isEmpty() ? GoalKindOf(es, result.goalValue)
                                                               : GoalKind::TooLarge;
    return result;
}

QString RuleText(const ES &es, const Explanation &explanation, qsizetype p)
{
    const ExplainedRule &rule = explanation.rules[size_t(p - 1)];
    const ORVrule &record = es.RuleList.at(p);
    QString text = QString::number(p) + u". "_s + ShownText(record.RuleName()) + u", родитель "_s
        + ShownText(record.RuleParent()) + u'\n';
    text += u"   условие "_s + RuleConditionText(es, rule) + u'\n';
    if (rule.verdict != RuleVerdict::EmptyCondition) {
        text += u"   вес "_s + ShownText(rule.weightText) + u" — число "_s
            + QString::number(rule.weight) + u'\n';
    }
    text += u"   "_s + RuleListingText(es, rule, p) + u'\n';
    return text;
}

QString OutcomeText(const ES &es, const Explanation &explanation)
{
    switch (explanation.recommendation) {
    case GoalKind::TooLarge:
        return u"Итог: выводов слишком много, их текст не строится, значения цели и "
               u"рекомендации нет."_s;
    case GoalKind::None:
        return u"Итог: значение цели "_s + valueText(explanation.goalValue)
            + u" вне [-10; 10], рекомендации нет."_s;
    case GoalKind::Minus:
    case GoalKind::Zero:
    case GoalKind::Plus:
        break;
    }
    return u"Итог: значение цели "_s + valueText(explanation.goalValue) + u" в диапазоне "_s
        + GoalKindBounds(explanation.recommendation) + u", рекомендация "_s
        + ShownText(GoalKindComment(es, explanation.recommendation)->unpadded()) + u'.';
}

QString ExplanationText(const ES &es, const Explanation &explanation)
{
    QString text = u"Пояснение: правило за правилом.\n"_s;
    for (size_t r = 0; r < explanation.rules.size(); ++r)
        text += RuleText(es, explanation, qsizetype(r) + 1);
    return text + OutcomeText(es, explanation) + u'\n';
}

QString AnswerName(const ORVvar &var, qint16 answer)
{
    const QString *text = answer == 1 ? &var.var1()
        : answer == 2                 ? &var.var2()
        : answer == 3                 ? &var.var3()
                                      : nullptr;
    if (!text)
        return u"не дан"_s;
    // An empty value is offered to nobody; its number is all there is to name it by.
    return text->isEmpty() ? u"№%1 (пустое значение)"_s.arg(answer) : ShownText(*text);
}

QString RuleConditionBrief(const ES &es, const ExplainedRule &rule)
{
    switch (rule.verdict) {
    case RuleVerdict::Holds:
        return u"выполнено"_s;
    case RuleVerdict::EmptyCondition:
        return u"нет: условие пустое"_s;
    case RuleVerdict::VariableNotFound:
        return u"нет: нет переменной "_s + ShownText(rule.variableText);
    case RuleVerdict::NoOperator:
        return u"нет: нет знака «=» или «<>»"_s;
    case RuleVerdict::ValueNotFound:
        return u"нет: нет значения "_s + ShownText(rule.valueText);
    case RuleVerdict::AnswerDiffers:
        break;
    }
    const ORVvar &var = es.VarList.at(rule.position);
    const QString answer = u"нет: ответ "_s + AnswerName(var, rule.answer);
    const QString wanted = AnswerName(var, qint16(rule.slot));
    return rule.op == Operator::NotEqual ? answer + u", нужен любой, кроме "_s + wanted
                                         : answer + u", нужен "_s + wanted;
}

QString RuleListingBrief(const ES &es, const ExplainedRule &rule, qsizetype p)
{
    const QString parentName = ShownText(es.RuleList.at(p).RuleParent());
    if (rule.listings == 0) {
        switch (rule.parent) {
        case ParentRole::Root:
            return u"нет"_s;
        case ParentRole::Missing:
            return u"нет: правила "_s + parentName + u" нет"_s;
        case ParentRole::Named:
            return u"нет: "_s + parentName + u" не выполнено"_s;
        }
    }
    QString text = timesText(rule.listings);
    if (rule.parent == ParentRole::Named && rule.verdict != RuleVerdict::Holds)
        text += u", вес не прибавлен"_s;
    return text;
}

std::vector<float> GoalValuesAfter(const Explanation &explanation)
{
    std::vector<float> values;
    values.reserve(explanation.rules.size());
    float value = 0;
    for (const ExplainedRule &rule : explanation.rules) {
        if (!rule.lines.empty())
            value = rule.lines.back().goalValue;
        values.push_back(value);
    }
    return values;
}

QString AnswersText(const ES &es)
{
    const qsizetype positions = std::min<qsizetype>(es.VarList.count(), AnswerTable::Size);
    QString text = u"Ответы:\n"_s;
    if (positions == 0)
        return text + u"   переменных нет\n"_s;
    for (qsizetype p = 1; p <= positions; ++p) {
        const ORVvar &var = es.VarList.at(p);
        text += QString::number(p) + u". "_s + ShownText(var.VarName()) + u": "_s
            + answerText(var, es.Answers.at(p)) + u'\n';
    }
    return text;
}

QString ConsultationReport(const ES &es, const Explanation &explanation)
{
    QString conclusions = explanation.conclusions.error.isEmpty() ? explanation.conclusions.text
                                                                  : explanation.conclusions.error;
    conclusions.replace(u"\r\n"_s, u"\n"_s);
    if (!conclusions.endsWith(u'\n'))
        conclusions += u'\n';
    return AnswersText(es) + u'\n' + conclusions + u'\n' + ExplanationText(es, explanation);
}

} // namespace orvik
