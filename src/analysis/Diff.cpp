// SPDX-License-Identifier: MIT
#include "Diff.h"
#include "CasesFile.h"
#include "Explore.h"

#include "inference/Conclude.h"

#include <QSet>

#include <memory>

namespace orvik {

namespace {

// A base made ready for many runs: its plan read once, its answers set anew for each run.
class Runner
{
public:
    explicit Runner(const ES &base)
        : m_es(std::make_unique<ES>(base))
        , m_plan(PlanInference(*m_es))
    { }

    DiffOutcome run(const std::vector<qint16> &answers)
    {
        ES &es = *m_es;
        es.Answers = AnswerTable();
        es.GoalValue = 0.0f;
        const qsizetype positions
            = std::min<qsizetype>(qsizetype(answers.size()), AnswerTable::Size);
        for (qsizetype p = 0; p < positions; ++p)
            es.Answers.set(p + 1, answers[size_t(p)]);
        for (ORVrule &rule : es.RuleList)
            rule.setRuleResult(false);

        DiffOutcome outcome;
        ConcludeTrace trace;
        const Conclusions conclusions = Conclude(es, m_plan, &trace);
        if (!conclusions.error.isEmpty()) {
            outcome.error = conclusions.error;
            return outcome;
        }
        const float value = trace.goalValues.empty() ? 0.0f : trace.goalValues.back();
        outcome.conclusions.reserve(qsizetype(trace.listed.size()));
        for (const qsizetype p : trace.listed)
            outcome.conclusions.append(es.RuleList.at(p).RuleExplanation());
        if (const FixedText *comment = GoalComment(es, value))
            outcome.recommendation = comment->unpadded();
        outcome.value = CaseValueText(value);
        return outcome;
    }

private:
    std::unique_ptr<ES> m_es;
    InferencePlan m_plan;
};

QSet<QString> variableNames(const ES &es)
{
    QSet<QString> names;
    for (const ORVvar &v : es.VarList)
        names.insert(v.VarName());
    return names;
}

const ORVvar *findVariable(const ES &es, const QString &name)
{
    for (const ORVvar &v : es.VarList) {
        if (v.VarName() == name)
            return &v;
    }
    return nullptr;
}

// What from has that other lacks, in from's order.
DiffNames lacking(const ES &from, const ES &other)
{
    DiffNames names;
    const QSet<QString> otherVariables = variableNames(other);
    for (const ORVvar &v : from.VarList) {
        if (!otherVariables.contains(v.VarName())) {
            names.variables.append(v.VarName());
            continue;
        }
        const ORVvar *match = findVariable(other, v.VarName());
        const QSet<QString> otherValues { match->value(1), match->value(2), match->value(3) };
        for (int slot = 1; slot <= 3; ++slot) {
            const QString &value = v.value(slot);
            if (!value.isEmpty() && !otherValues.contains(value))
                names.values.append(v.VarName() + u": " + value);
        }
    }
    QSet<QString> otherRules;
    for (const ORVrule &rule : other.RuleList)
        otherRules.insert(rule.RuleName());
    // A name that several rules share is named once.
    QSet<QString> named;
    for (const ORVrule &rule : from.RuleList) {
        if (!otherRules.contains(rule.RuleName()) && !named.contains(rule.RuleName())) {
            named.insert(rule.RuleName());
            names.rules.append(rule.RuleName());
        }
    }
    return names;
}

} // namespace

DiffOutcome DiffRun(const ES &es, const std::vector<qint16> &answers)
{
    return Runner(es).run(answers);
}

DiffResult DiffKnowledgeBases(const ES &a, const ES &b, const DiffOptions &options)
{
    DiffResult result;
    result.positions = int(
        std::min<qsizetype>(std::max(a.VarList.count(), b.VarList.count()), AnswerTable::Size));
    result.total = AnswerSetCount(result.positions, false);
    result.exhaustive = result.total <= options.limit;
    result.sets = result.exhaustive ? result.total : options.limit;
    result.onlyA = lacking(a, b);
    result.onlyB = lacking(b, a);

    ExploreOptions drawing;
    drawing.limit = options.limit;
    drawing.seed = options.seed;
    Runner runA(a);
    Runner runB(b);
    for (quint64 index = 0; index < result.sets; ++index) {
        std::vector<qint16> answers
            = ExploreAnswers(result.positions, drawing, result.exhaustive, index);
        DiffOutcome outA = runA.run(answers);
        DiffOutcome outB = runB.run(answers);
        const bool differs[DiffKindCount] = {
            outA.conclusions != outB.conclusions || outA.error != outB.error,
            outA.value != outB.value,
            outA.recommendation != outB.recommendation,
        };
        bool any = false;
        for (int kind = 0; kind < DiffKindCount; ++kind) {
            if (!differs[kind])
                continue;
            any = true;
            ++result.kinds[size_t(kind)];
            if (!result.examples[size_t(kind)])
                result.examples[size_t(kind)] = DiffExample { answers, outA, outB };
        }
        result.differing += any ? 1 : 0;
    }
    return result;
}

} // namespace orvik
