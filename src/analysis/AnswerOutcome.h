// SPDX-License-Identifier: MIT
#pragma once

#include "Explore.h"

#include "inference/Conclude.h"
#include "model/ES.h"

#include <span>
#include <vector>

namespace orvik {

// What a consultation ends with: the goal value the conclusions show and the comment it picks.
struct AnswerOutcome
{
    float goalValue = 0; // 0 for GoalKind::TooLarge, as Conclude leaves it
    GoalKind kind = GoalKind::None;

    friend bool operator==(const AnswerOutcome &, const AnswerOutcome &) = default;
};

// Runs the inference of Conclude for one answer set after another on a plan made once, without
// building the conclusions: each rule's condition against the set, a child's listings by the
// holding rules of its parent's name, the weights added in list order with each addition
// rounded to single precision as Conclude rounds it, and the same refusal of a text that would
// be too large. So an outcome is the one Conclude gives for the same answers, bit for bit, at a
// pass over the rules instead of a text.
class OutcomeRunner
{
public:
    // es and plan (PlanInference of es as it stands) must outlive the runner.
    OutcomeRunner(const ES &es, const InferencePlan &plan);

    // The positions an answer set covers: the variables, at most the answers table's size.
    int positions() const { return m_positions; }

    // The outcome for answers[p - 1] at position p; positions past the span are unanswered.
    AnswerOutcome run(std::span<const qint16> answers);

    // Per rule in list order, how many lines the conclusions give it for the answers (counted
    // also when the text would be too large).
    std::vector<qint64> listings(std::span<const qint16> answers);

    // What the runs did so far: a step per rule per run, and one per weight added.
    quint64 work() const { return m_work; }

private:
    // Which rules hold for the answers, and how many of each group's names.
    void evaluate(std::span<const qint16> answers);
    qint64 listingsOf(size_t r) const;

    // What a set needs of a rule, read once from the plan.
    struct Rule
    {
        double weight = 0;
        int position = 0; // 0: never holds
        int nameGroup = InferencePlan::NoGroup;
        int parentGroup = InferencePlan::Root;
        quint8 holdsFor = 0; // bit a: holds when its position answers a (0 to 3)
    };

    const ES &m_es;
    const InferencePlan &m_plan;
    int m_positions = 0;
    std::vector<Rule> m_rules;
    qint64 m_fixedLength = 0; // ConclusionsFixedLength, taken once
    std::vector<qint64> m_lineLength; // per rule, as ConclusionLineLength counts it
    // Whether some set could give more conclusions than Conclude builds; only then is the text's
    // length summed per set.
    bool m_checkLength = false;
    std::vector<quint8> m_holds; // scratch, per rule
    std::vector<qint64> m_holding; // scratch, per group
    quint64 m_work = 0;
};

// The answers es holds for its positions, as a set for OutcomeRunner::run.
std::vector<qint16> HeldAnswers(const ES &es);

// The answers a question offers for a variable: the slots 1 to 3 whose value text is not empty.
std::vector<qint16> OfferedAnswers(const ORVvar &var);

} // namespace orvik
