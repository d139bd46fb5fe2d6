// SPDX-License-Identifier: MIT
#pragma once

#include "model/Condition.h"
#include "model/ES.h"

#include <QString>

#include <span>
#include <vector>

namespace orvik {

// What a run did, for tests and tools: every value it stored into GoalValue, in order, to show
// that the sum was built addition by addition, and the rules it listed.
struct ConcludeTrace
{
    std::vector<float> goalValues;
    // The 1-based position in RuleList of each listed line's rule, in the order of the lines.
    std::vector<qsizetype> listed;
    // For each entry of goalValues, the 0-based index into listed of the line whose rule added it.
    std::vector<qsizetype> addedAt;
    // Per rule, in list order: whether its condition held, and how many lines the conclusions
    // give it. Both are filled also when the text is refused as too large.
    std::vector<bool> holds;
    std::vector<qint64> listings;
    float goalValue = 0; // the value the conclusions show; 0 when the text was refused
};

// A child rule is listed once for every holding rule of its parent's name, so a large knowledge
// base whose rules share one name can ask for billions of lines. Beyond this many characters
// (200 MB of text) a run gives a message instead of exhausting the memory.
inline constexpr qint64 MaxConclusionsLength = 100'000'000;

// The three headings of the conclusions text, in the program's language: "Выводы: ", the goal
// value's "Значение цели: " and the recommendation's "ORVIK рекоммендует: ".
QString ConclusionsHeading();
QString GoalValueHeading();
QString RecommendationHeading();

// What the conclusions text is reckoned to take, so that a run can refuse it before building it:
// the three headings as the language gives them, their line breaks with the goal value, and the
// comment with room to spare; for each listed line CR LF, up to 20 digits with the sign
// position, ". " and the explanation. In Russian the fixed part comes to 128 + 2 * the comment's
// width.
qint64 ConclusionsFixedLength();
inline qint64 ConclusionLineLength(const ORVrule &rule)
{
    return 24 + rule.RuleExplanation().size();
}

// The length of a conclusions text that gives listings[r] lines to the rule whose line takes
// lineLengths[r] (both in list order). Consult and explore both decide by this whether a text is
// too large. Counting stops once the sum passes MaxConclusionsLength, so a larger figure only
// says "too large".
// fixedLength is what ConclusionsFixedLength gave, taken once per run.
template<typename Count>
qint64 ConclusionsLength(qint64 fixedLength, std::span<const qint64> lineLengths,
                         std::span<const Count> listings)
{
    qint64 length = fixedLength;
    for (size_t r = 0; r < lineLengths.size() && length <= MaxConclusionsLength; ++r)
        length += qint64(listings[r]) * lineLengths[r];
    return length;
}

// The result of one run: the conclusions text, or, when it would be too large, why not.
struct Conclusions
{
    QString text; // lines joined by CR LF; empty when error is set
    QString error; // for the user, in the program's language
};

// How a rule's condition was read: whether it names a variable whose answer decides it.
enum class RuleReading : quint8 {
    Tested, // a variable was found; the answer at position decides, through op and slot
    EmptyCondition, // never holds
    VariableNotFound, // no variable's name contains the variable text: never holds
};

// What one rule's condition tests, read once from its text. The outcome depends on the answer
// at one position only, which is what lets a tool run the inference over many answer sets.
struct RuleTest
{
    double weight = 0; // the weight text's number, also for a rule that never holds
    int position = 0; // the variable whose answer is compared; 0 when the rule never holds
    quint8 slot = 0; // the value slot that the value text finds, 0 for none
    Operator op = Operator::None;
    RuleReading reading = RuleReading::EmptyCondition;

    bool holds(int answer) const { return position != 0 && ConditionHolds(op, answer, slot); }
};

// The rules of a list as the inference sees them: each one's test, and who lists whom. A child
// rule is listed once for every holding rule that bears its parent's name, so rules are grouped
// by the names that some child gives as its parent.
struct InferencePlan
{
    static constexpr int Root = -1; // parent "нет": listed when its own condition holds
    static constexpr int NoParent = -2; // the parent text names no rule: never listed
    static constexpr int NoGroup = -1; // in nameGroup: no child names this rule as parent

    std::vector<RuleTest> tests; // in list order
    std::vector<int> nameGroup; // per rule: the group of its name, or NoGroup
    std::vector<int> parentGroup; // per rule: Root, NoParent or the group its parent names
    int groups = 0;
};

// Reads every rule of es once, against es's variables. The answers play no part. When parts is
// given, it receives each rule's condition as the scan read it (nothing for an empty condition),
// for tools that tell why a rule held or not.
InferencePlan PlanInference(const KnowledgeBase &es, std::vector<ConditionParts> *parts = nullptr);

// One run of the inference over es: evaluates every rule against es.Answers, lists the
// explanations of the rules accepted, shows the goal value and the goal comment of its range,
// and gives the whole conclusions text. Sets the fired flags of the rules that hold and leaves
// es.GoalValue at 0, also when the text would be too large.
Conclusions Conclude(ES &es, ConcludeTrace *trace = nullptr);

// The same run on a plan that PlanInference made for es as it stands.
Conclusions Conclude(ES &es, const InferencePlan &plan, ConcludeTrace *trace = nullptr);

// The goal comment for a goal value, or nullptr when the value is outside -10..10.
const FixedText *GoalComment(const ES &es, float value);

} // namespace orvik
