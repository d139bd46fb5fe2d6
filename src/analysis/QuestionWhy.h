// SPDX-License-Identifier: MIT
#pragma once

#include "AnswerOutcome.h"

#include "model/Condition.h"
#include "model/ES.h"

#include <QString>

#include <array>
#include <vector>

namespace orvik {

// One rule whose condition reads the variable asked: what it compares the answer with, and for
// which answers it holds.
struct QuestionRule
{
    qsizetype rule = 0; // 1-based position in RuleList
    Operator op = Operator::None;
    int slot = 0; // the value slot its value text finds, 0 for none
    double weight = 0;
    std::array<bool, 4> holdsFor {}; // by answer, 0 (none given) to 3
};

// What the consultation would end with for one answer to the variable asked, the other answers
// as they stand.
struct QuestionAnswer
{
    qint16 answer = 0; // 0: no answer, as it stands before one is given
    AnswerOutcome outcome;
};

// Why a variable is asked: the rules whose conditions read it, and what each answer would make
// of the conclusions.
struct QuestionWhy
{
    qsizetype position = 0; // of the variable asked; 0 when there is none to ask there
    qint16 answer = 0; // the answer given now
    std::vector<QuestionRule> rules; // in list order
    // Each answer the question offers, in order; the unanswered state first while no answer is
    // given, so that the outcome as it stands is among them.
    std::vector<QuestionAnswer> answers;
};

// Works it out for the variable at position of es, with es's answers; reads es only. A position
// outside the variables (or past the answers table) gives an empty result with position 0.
QuestionWhy ExplainQuestion(const ES &es, qsizetype position);

// The texts of the question window and its tests.

// What a rule needs of the answer: "«03.на нуле»", "любой, кроме «01.заряжен»", "любой ответ",
// "без ответа", "никакой: нет знака «=» или «<>»".
QString QuestionNeedText(const ES &es, const QuestionWhy &why, const QuestionRule &rule);

// The answers among those offered (and "без ответа") for which the rule holds: "1, 3",
// "ни при каком".
QString QuestionHoldsText(const QuestionWhy &why, const QuestionRule &rule);

// "1. «01.заряжен»", "без ответа": an answer as the window's list names it.
QString QuestionAnswerText(const ES &es, const QuestionWhy &why, qint16 answer);

// "значение цели 0.5, рекомендация «Ехать можно»", "значение цели 12, рекомендации нет (вне
// [-10; 10])", "выводов слишком много: рекомендации нет".
QString OutcomeBrief(const ES &es, const AnswerOutcome &outcome);

// The recommendation alone, for a table: "«Ехать можно»", "нет (значение цели вне [-10; 10])",
// "нет: выводов слишком много".
QString RecommendationBrief(const ES &es, GoalKind kind);

// The heading: "Переменная 2 из 5 «уровень топлива», ответ сейчас «02.четверть бака»: её
// читают 3 правила." or why nothing is asked.
QString QuestionHeading(const ES &es, const QuestionWhy &why);

} // namespace orvik
