// SPDX-License-Identifier: MIT
#include "WhatIf.h"

#include "Explain.h"
#include "QuestionWhy.h"
#include "TestCases.h"

#include "model/Numbers.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace orvik {

namespace {

// An answer that some rule reads otherwise than the one given.
struct Choice
{
    int position = 0;
    qint16 to = 0;
};

// Per position, the answers worth trying there: those the question offers, other than the one
// given, that change the outcome of at least one rule reading it. An answer that changes no
// rule gives the same conclusions as the set without it, so it cannot be part of a smallest
// change.
std::vector<Choice> Choices(const ES &es, const InferencePlan &plan,
                            const std::vector<qint16> &answers)
{
    const size_t positions = answers.size();
    std::vector<std::vector<size_t>> readers(positions + 1);
    for (size_t r = 0; r < plan.tests.size(); ++r) {
        const int p = plan.tests[r].position;
        if (p >= 1 && size_t(p) <= positions)
            readers[size_t(p)].push_back(r);
    }
    std::vector<Choice> choices;
    for (size_t p = 1; p <= positions; ++p) {
        if (readers[p].empty())
            continue;
        const qint16 given = answers[p - 1];
        for (const qint16 to : OfferedAnswers(es.VarList.at(qsizetype(p)))) {
            if (to == given)
                continue;
            const bool changes = std::any_of(readers[p].begin(), readers[p].end(), [&](size_t r) {
                return plan.tests[r].holds(to) != plan.tests[r].holds(given);
            });
            if (changes)
                choices.push_back({ int(p), to });
        }
    }
    return choices;
}

} // namespace

WhatIfResult WhatIf(const ES &es, const WhatIfOptions &options)
{
    WhatIfResult result;
    const InferencePlan plan = PlanInference(es);
    OutcomeRunner runner(es, plan);
    std::vector<qint16> set = HeldAnswers(es);
    result.current = runner.run(set);
    const std::vector<Choice> choices = Choices(es, plan, set);

    std::array<WhatIfTarget, GoalKindCount> found;
    for (int k = 0; k < GoalKindCount; ++k)
        found[size_t(k)].kind = GoalKind(k);
    const size_t wantedExamples = size_t(std::max(options.examples, 1));
    const auto overBudget
        = [&] { return options.workLimit != 0 && runner.work() >= options.workLimit; };
    const auto note = [&](const std::vector<AnswerChange> &changes, const AnswerOutcome &outcome,
                          int size) {
        WhatIfTarget &target = found[size_t(outcome.kind)];
        if (outcome.kind == result.current.kind || (target.changes != 0 && target.changes < size))
            return;
        target.changes = size;
        if (target.examples.size() < wantedExamples)
            target.examples.push_back({ changes, outcome });
    };

    for (const Choice &choice : choices) {
        if (overBudget()) {
            result.complete = false;
            break;
        }
        qint16 &answer = set[size_t(choice.position - 1)];
        const qint16 given = answer;
        answer = choice.to;
        const AnswerOutcome outcome = runner.run(set);
        answer = given;
        ++result.sets;
        note({ { choice.position, given, choice.to } }, outcome, 1);
    }

    // Two changed answers only for the outcomes that no single one reaches, and only while some
    // of them still wants examples.
    const auto pairsWanted = [&] {
        return std::ranges::any_of(found, [&](const WhatIfTarget &target) {
            return target.kind != result.current.kind && target.changes != 1
                && target.examples.size() < wantedExamples;
        });
    };
    for (size_t i = 0; result.complete && i < choices.size() && pairsWanted(); ++i) {
        const Choice first = choices[i];
        qint16 &firstAnswer = set[size_t(first.position - 1)];
        const qint16 firstGiven = firstAnswer;
        firstAnswer = first.to;
        for (size_t j = i + 1; j < choices.size(); ++j) {
            const Choice second = choices[j];
            if (second.position == first.position)
                continue;
            if (overBudget()) {
                result.complete = false;
                break;
            }
            qint16 &secondAnswer = set[size_t(second.position - 1)];
            const qint16 secondGiven = secondAnswer;
            secondAnswer = second.to;
            const AnswerOutcome outcome = runner.run(set);
            secondAnswer = secondGiven;
            ++result.sets;
            if (found[size_t(outcome.kind)].changes != 1) {
                note({ { first.position, firstGiven, first.to },
                       { second.position, secondGiven, second.to } },
                     outcome, 2);
            }
        }
        firstAnswer = firstGiven;
    }

    for (const WhatIfTarget &target : found) {
        if (target.kind == result.current.kind)
            continue;
        const bool recommendation = target.kind == GoalKind::Minus || target.kind == GoalKind::Zero
            || target.kind == GoalKind::Plus;
        if (recommendation || target.changes != 0)
            result.targets.push_back(target);
    }
    return result;
}

QString WhatIfTargetTitle(const ES &es, GoalKind kind)
{
    switch (kind) {
    case GoalKind::None:
        return QCoreApplication::translate("WhatIf",
                                           "Без рекомендации (значение цели вне [-10; 10])");
    case GoalKind::TooLarge:
        return QCoreApplication::translate("WhatIf",
                                           "Выводов слишком много (их текст не строится)");
    case GoalKind::Minus:
    case GoalKind::Zero:
    case GoalKind::Plus:
        break;
    }
    //: %1 is the goal comment, quoted; %2 its range of goal values, such as "(0.1; 10]"
    return QCoreApplication::translate("WhatIf", "Рекомендация %1 (значение цели в %2)")
        .arg(ShownText(GoalKindComment(es, kind)->unpadded()), GoalKindBounds(kind).toString());
}

QString WhatIfNeedText(const WhatIfResult &result, const WhatIfTarget &target)
{
    switch (target.changes) {
    case 1:
        return QCoreApplication::translate("WhatIf", "хватит одного изменённого ответа, например:");
    case 2:
        return QCoreApplication::translate("WhatIf",
                                           "одного изменённого ответа мало, нужны два, например:");
    default:
        break;
    }
    if (!result.complete) {
        return QCoreApplication::translate(
            "WhatIf", "среди проверенных наборов ответов не найдено (проверены не все).");
    }
    return QCoreApplication::translate(
        "WhatIf", "не получается ни с одним, ни с двумя изменёнными ответами.");
}

QString WhatIfExampleText(const ES &es, const WhatIfExample &example)
{
    QStringList changes;
    for (const AnswerChange &change : example.changes) {
        const ORVvar &var = es.VarList.at(change.position);
        //: One changed answer: %1 the variable's position, %2 its name, %3 the answer that
        //: would be given, %4 the answer given now (each value quoted)
        if (change.from == 0) {
            //: One answer given where none is: %1 the variable's position, %2 its name, %3 the
            //: answer, quoted
            changes << QCoreApplication::translate("WhatIf", "%1. %2: %3, а сейчас ответа нет")
                           .arg(QString::number(change.position), ShownText(var.VarName()),
                                AnswerName(var, change.to));
            continue;
        }
        changes << QCoreApplication::translate("WhatIf", "%1. %2: %3 вместо %4")
                       .arg(QString::number(change.position), ShownText(var.VarName()),
                            AnswerName(var, change.to), AnswerName(var, change.from));
    }
    const QString value = example.outcome.kind == GoalKind::TooLarge
        ? QCoreApplication::translate("WhatIf", "выводов слишком много")
        //: %1 is the goal value these answers give
        : QCoreApplication::translate("WhatIf", "значение цели %1")
              .arg(NumToText(example.outcome.goalValue).trimmed());
    //: An example of changed answers: %1 the changes, %2 what they give
    return QCoreApplication::translate("WhatIf", "%1 — %2").arg(changes.join(u"; "_s), value);
}

QString WhatIfCurrentText(const ES &es, const WhatIfResult &result)
{
    //: %1 is the outcome as it stands: the goal value and the recommendation
    return QCoreApplication::translate("WhatIf", "Сейчас: %1.")
        .arg(OutcomeBrief(es, result.current));
}

QString WhatIfIncompleteText(const WhatIfResult &result)
{
    if (result.complete)
        return {};
    //: %1 is how many answer sets were run before the search gave up
    return QCoreApplication::translate("WhatIf",
                                       "Поиск остановлен: наборов ответов для проверки слишком "
                                       "много, проверено %1.")
        .arg(result.sets);
}

QString WhatIfText(const ES &es, const WhatIfResult &result)
{
    QString text = QCoreApplication::translate("WhatIf", "Что изменило бы рекомендацию:") + u'\n'
        + WhatIfCurrentText(es, result) + u'\n';
    for (const WhatIfTarget &target : result.targets) {
        text += WhatIfTargetTitle(es, target.kind) + u": "_s + WhatIfNeedText(result, target)
            + u'\n';
        for (const WhatIfExample &example : target.examples)
            text += u"   "_s + WhatIfExampleText(es, example) + u'\n';
    }
    if (const QString incomplete = WhatIfIncompleteText(result); !incomplete.isEmpty())
        text += incomplete + u'\n';
    return text;
}

} // namespace orvik
