// SPDX-License-Identifier: MIT
#pragma once

#include "CommaSplits.h"
#include "Explore.h"
#include "ReadingNotes.h"

#include "inference/Conclude.h"
#include "model/Condition.h"
#include "model/ES.h"

#include <QString>

#include <vector>

namespace orvik {

// Whether a rule's condition held in a consultation and, if not, the first reason that decided
// it, in the order the condition is read.
enum class RuleVerdict : quint8 {
    Holds,
    EmptyCondition,
    VariableNotFound, // no variable's name contains variableText
    NoOperator, // neither "=" nor "<>" outside the parts
    // valueText is in no value, so the answer is compared with 0, and it does not satisfy the
    // operator: "=" with an answer given, "<>" with none
    ValueNotFound,
    AnswerDiffers, // the answer does not satisfy the operator against the slot found
};

// Where a rule hangs for the inference, by its parent text alone.
enum class ParentRole : quint8 {
    Root, // "нет": listed when its own condition holds
    Named, // listed once under every holding rule that bears the parent's name
    Missing, // no rule bears the parent's name: never listed
};

// One line that the conclusions give a rule.
struct ExplainedLine
{
    qint64 line = 0; // its number in the conclusions, from 1
    qsizetype parent = 0; // the holding rule it is listed under, 1-based; 0 for a root
    bool added = false; // the rule's weight went into the goal value at this line
    float goalValue = 0; // the goal value after this line
};

// One rule of a consultation, as the inference read and ran it.
struct ExplainedRule
{
    RuleVerdict verdict = RuleVerdict::EmptyCondition;
    // The condition's parts as the scan read them; all empty for an empty condition.
    QString variableText;
    QString valueText;
    QString weightText;
    Operator op = Operator::None;
    int position = 0; // the variable whose answer is compared; 0 when none was found
    qint16 answer = 0; // the answer at that position
    int slot = 0; // the value slot the value text finds, 0 for none
    double weight = 0; // the weight text's number
    ParentRole parent = ParentRole::Root;
    qint64 listings = 0; // the lines it is given, counted also when the text is refused
    std::vector<ExplainedLine> lines; // in order; empty when the text was refused
    ConditionNotes notes; // what the reading made of the condition that its text does not say
};

// One consultation explained: every rule in list order (rules[p - 1] for the rule at p), the
// conclusions the same run gave, and the recommendation reached.
struct Explanation
{
    Conclusions conclusions;
    std::vector<ExplainedRule> rules;
    float goalValue = 0; // the value the conclusions show
    GoalKind recommendation = GoalKind::None; // TooLarge when the conclusions were refused
    // The commas that split the records of the file the knowledge base was read from: the
    // explanation follows the program's reading of it, and says so. Explain leaves it empty;
    // CommaSplitsOfFile fills it.
    QList<CommaSplitNote> commaSplits;
};

// Runs Conclude on es with its answers, as a consultation does (it sets the fired flags of the
// rules that hold and leaves GoalValue at 0), and tells for every rule why it was or was not
// listed, from what the run itself read and decided.
Explanation Explain(ES &es);

// The explanation as lines for a terminal (joined by LF, ending with one), to follow the
// conclusions.
QString ExplanationText(const ES &es, const Explanation &explanation);

// The parts of ExplanationText for the rule at position p (1-based) of the explanation's run:
// the whole block of lines about it, the line about its condition ("выполнено: …" or "не
// выполнено: …") and the one about its listing ("выведено 2 раза: …", "не выведено: …"), the
// latter with a line of its own for each line of the conclusions.
QString RuleText(const ES &es, const Explanation &explanation, qsizetype p);
QString RuleConditionText(const ES &es, const ExplainedRule &rule);
QString RuleListingText(const ES &es, const ExplainedRule &rule, qsizetype p);

// How the program read the rule at p, where that is not what its text says: one line each,
// without indent ("чтение условия: «!=» читается как «=» …", "чтение файла: …"); none for a
// rule read as written.
QStringList RuleReadingLines(const ES &es, const Explanation &explanation, qsizetype p);

// Before the rules, on a file whose records a comma split: that the explanation follows the
// program's reading, and why; empty otherwise.
QString FileReadingText(const Explanation &explanation);

// The same in a few words, for a table: "выполнено", "нет: ответ «02.слабый», нужен
// «01.заряжен»"; "2 раза", "нет", "нет: «Питание» не выполнено".
QString RuleConditionBrief(const ES &es, const ExplainedRule &rule);
QString RuleListingBrief(const ES &es, const ExplainedRule &rule, qsizetype p);

// The last line of ExplanationText: the goal value and the recommendation reached, or why there
// is none.
QString OutcomeText(const ES &es, const Explanation &explanation);

// The goal value once each rule's lines are in, per rule in list order: a rule that is not
// listed leaves the value as the rules before it made it.
std::vector<float> GoalValuesAfter(const Explanation &explanation);

// "не дан", "«02.слабый»", "№3 (пустое значение)": an answer as the explanations name it.
QString AnswerName(const ORVvar &var, qint16 answer);

// The answers of a consultation, one line per variable ("1. «аккумулятор»: 1 («01.заряжен»)"),
// for every variable that has an entry in the answers table.
QString AnswersText(const ES &es);

// A whole consultation explained, as a text file keeps it (lines joined by LF): the answers, the
// conclusions and the explanation rule by rule.
QString ConsultationReport(const ES &es, const Explanation &explanation);

} // namespace orvik
