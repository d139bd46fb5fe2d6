// SPDX-License-Identifier: MIT
#include "QuestionWhy.h"

#include "Explain.h"
#include "TestCases.h"

#include "model/Numbers.h"

#include <QCoreApplication>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvik {

QuestionWhy ExplainQuestion(const ES &es, qsizetype position)
{
    QuestionWhy why;
    const qsizetype positions = std::min<qsizetype>(es.VarList.count(), AnswerTable::Size);
    if (position < 1 || position > positions)
        return why;
    why.position = position;
    why.answer = es.Answers.at(position);

    const InferencePlan plan = PlanInference(es);
    for (size_t r = 0; r < plan.tests.size(); ++r) {
        const RuleTest &test = plan.tests[r];
        if (test.position != position)
            continue;
        QuestionRule rule;
        rule.rule = qsizetype(r) + 1;
        rule.op = test.op;
        rule.slot = test.slot;
        rule.weight = test.weight;
        for (int a = 0; a <= 3; ++a)
            rule.holdsFor[size_t(a)] = test.holds(a);
        why.rules.push_back(rule);
    }

    // The answers offered, and the one given even when its value is empty (orvik-kb consult
    // --answers can give it), so that the outcome as it stands is always one of the rows.
    std::vector<qint16> answers = OfferedAnswers(es.VarList.at(position));
    if (std::find(answers.begin(), answers.end(), why.answer) == answers.end())
        answers.push_back(why.answer);
    std::sort(answers.begin(), answers.end());

    OutcomeRunner runner(es, plan);
    std::vector<qint16> set = HeldAnswers(es);
    for (const qint16 answer : answers) {
        set[size_t(position - 1)] = answer;
        why.answers.push_back({ answer, runner.run(set) });
    }
    return why;
}

QString QuestionNeedText(const ES &es, const QuestionWhy &why, const QuestionRule &rule)
{
    const ORVvar &var = es.VarList.at(why.position);
    switch (rule.op) {
    case Operator::None:
        //: What a rule needs of the answer when its condition has no operator: nothing holds it
        return QCoreApplication::translate("QuestionWhy", "никакой: нет знака «=» или «<>»");
    case Operator::Equal:
        if (rule.slot == 0) {
            //: A condition "=" whose value text is in no value: it holds only while unanswered
            return QCoreApplication::translate("QuestionWhy", "без ответа (такого значения нет)");
        }
        return AnswerName(var, qint16(rule.slot));
    case Operator::NotEqual:
        if (rule.slot == 0) {
            //: A condition "<>" whose value text is in no value: any answer holds it
            return QCoreApplication::translate("QuestionWhy", "любой ответ");
        }
        //: %1 is the value the answer must not be, quoted
        return QCoreApplication::translate("QuestionWhy", "любой, кроме %1")
            .arg(AnswerName(var, qint16(rule.slot)));
    }
    return {};
}

QString QuestionHoldsText(const QuestionWhy &why, const QuestionRule &rule)
{
    QStringList holding;
    for (const QuestionAnswer &answer : why.answers) {
        if (rule.holdsFor[size_t(answer.answer)])
            holding << (answer.answer == 0
                            ? QCoreApplication::translate("QuestionWhy", "без ответа")
                            : QString::number(answer.answer));
    }
    //: A rule whose condition no answer of the question satisfies
    return holding.isEmpty() ? QCoreApplication::translate("QuestionWhy", "ни при каком")
                             : holding.join(u", "_s);
}

QString QuestionAnswerText(const ES &es, const QuestionWhy &why, qint16 answer)
{
    if (answer == 0)
        return QCoreApplication::translate("QuestionWhy", "без ответа");
    return QString::number(answer) + u". "_s + AnswerName(es.VarList.at(why.position), answer);
}

QString OutcomeBrief(const ES &es, const AnswerOutcome &outcome)
{
    const QString value = NumToText(outcome.goalValue).trimmed();
    switch (outcome.kind) {
    case GoalKind::TooLarge:
        return QCoreApplication::translate("QuestionWhy",
                                           "выводов слишком много, рекомендации нет");
    case GoalKind::None:
        //: %1 is the goal value
        return QCoreApplication::translate("QuestionWhy",
                                           "значение цели %1, рекомендации нет (вне [-10; 10])")
            .arg(value);
    case GoalKind::Minus:
    case GoalKind::Zero:
    case GoalKind::Plus:
        break;
    }
    //: %1 is the goal value, %2 the goal comment, quoted
    return QCoreApplication::translate("QuestionWhy", "значение цели %1, рекомендация %2")
        .arg(value, ShownText(GoalKindComment(es, outcome.kind)->unpadded()));
}

QString RecommendationBrief(const ES &es, GoalKind kind)
{
    switch (kind) {
    case GoalKind::TooLarge:
        return QCoreApplication::translate("QuestionWhy", "нет: выводов слишком много");
    case GoalKind::None:
        return QCoreApplication::translate("QuestionWhy", "нет (значение цели вне [-10; 10])");
    case GoalKind::Minus:
    case GoalKind::Zero:
    case GoalKind::Plus:
        break;
    }
    return ShownText(GoalKindComment(es, kind)->unpadded());
}

QString QuestionHeading(const ES &es, const QuestionWhy &why)
{
    if (why.position == 0) {
        return QCoreApplication::translate(
            "QuestionWhy",
            "Вопроса нет: у базы знаний нет переменной на этом месте. Выберите "
            "«Проконсультироваться» в меню «Файл».");
    }
    const ORVvar &var = es.VarList.at(why.position);
    //: %1 the variable's position, %2 the number of variables, %3 its name, %4 the answer given
    //: («не дан» when none), %5 how many rules read it
    return QCoreApplication::translate(
               "QuestionWhy",
               "Переменная %1 из %2: %3. Ответ сейчас: %4. Правил, условия которых её читают: %5.")
        .arg(QString::number(why.position), QString::number(es.VarList.count()),
             ShownText(var.VarName()), AnswerName(var, why.answer),
             QString::number(why.rules.size()));
}

} // namespace orvik
