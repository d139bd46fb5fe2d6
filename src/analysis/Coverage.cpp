// SPDX-License-Identifier: MIT
#include "Coverage.h"

#include "inference/Conclude.h"

#include <QCoreApplication>

#include <memory>
#include <vector>

namespace orvik {

// Measures how much of a knowledge base a set of test cases exercises, then words the result.
// CoverCases runs the cases through the inference on one shared copy, marking the rules listed and
// the kind of the final goal value; what stays unmarked becomes the coverage. CoverageLines turns
// those positions and kinds back into texts, so it needs the same base the coverage was taken
// from.
CasesCoverage CoverCases(const ES &base, const CasesFile &file)
{
    CasesCoverage coverage;
    coverage.rules = base.RuleList.count();
    // Rule positions count from 1, so there is one slot more than rules and slot 0 stays unused.
    std::vector<bool> listed(size_t(coverage.rules) + 1, false);
    std::array<bool, GoalKindCount> reached {};

    // One copy for every case, its plan read once: only the answers change between them.
    auto es = std::make_unique<ES>(base);
    const InferencePlan plan = PlanInference(*es);
    const qsizetype variables = es->VarList.count();
    for (const TestCase &testCase : file.cases) {
        if (testCase.answers.size() > variables)
            continue;
        // The copy still holds the previous case's answers, goal value and rule results, which
        // must not carry over into this run.
        es->Answers = AnswerTable();
        es->GoalValue = 0.0f;
        for (qsizetype p = 0; p < testCase.answers.size(); ++p)
            es->Answers.set(p + 1, testCase.answers.at(p));
        for (ORVrule &rule : es->RuleList)
            rule.setRuleResult(false);
        ConcludeTrace trace;
        if (!Conclude(*es, plan, &trace).error.isEmpty())
            continue;
        for (const qsizetype p : trace.listed)
            listed[size_t(p)] = true;
        // The last value traced is the one the case ends with; a run that traced none counts as
        // ending at 0.
        const float value = trace.goalValues.empty() ? 0.0f : trace.goalValues.back();
        reached[size_t(GoalKindOf(*es, value))] = true;
    }

    for (qsizetype p = 1; p <= coverage.rules; ++p) {
        if (!listed[size_t(p)])
            coverage.unlisted.append(p);
    }
    for (const GoalKind kind : { GoalKind::Minus, GoalKind::Zero, GoalKind::Plus }) {
        // Only kinds with a comment get into unreached, which lets CoverageLines dereference the
        // comment unchecked.
        const FixedText *comment = GoalKindComment(base, kind);
        if (comment && !comment->unpadded().isEmpty() && !reached[size_t(kind)])
            coverage.unreached.append(kind);
    }
    return coverage;
}

QStringList CoverageLines(const ES &es, const CasesCoverage &coverage)
{
    QStringList lines;
    //: %1 how many rules some case lists, %2 how many rules there are
    lines.append(
        QCoreApplication::translate("Coverage", "Покрытие: правил в выводах случаев — %1 из %2.")
            .arg(QString::number(coverage.rules - coverage.unlisted.size()),
                 QString::number(coverage.rules)));
    // One arg call fills both places at once, so a "%1" inside a rule's name stays as written.
    for (const qsizetype p : coverage.unlisted) {
        //: %1 the rule's number, %2 its name
        lines.append(QCoreApplication::translate(
                         "Coverage", "Правило %1 «%2» не попадает в выводы ни одного случая.")
                         .arg(QString::number(p), es.RuleList.at(p).RuleName()));
    }
    for (const GoalKind kind : coverage.unreached) {
        //: %1 the recommendation, %2 the range of goal values it stands for
        lines.append(
            QCoreApplication::translate(
                "Coverage", "Рекомендации «%1» (значение цели в %2) не достигает ни один случай.")
                .arg(GoalKindComment(es, kind)->unpadded(), GoalKindBounds(kind).toString()));
    }
    return lines;
}

} // namespace orvik
