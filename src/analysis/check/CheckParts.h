// SPDX-License-Identifier: MIT
#pragma once

// The parts of the check, for the check's own files (and the tests and the fuzzer that drive
// one part alone); everyone else includes Check.h.

#include "Check.h"

#include "analysis/Explore.h"
#include "inference/Conclude.h"
#include "model/ES.h"
#include "session/SessionFile.h"

#include <optional>
#include <vector>

namespace orvik {

// What the conditions of the rules do when evaluated: variable and value texts that find
// nothing or the wrong thing, missing operators, weights, unclosed parts; variables that no
// rule tests.
QList<Finding> CheckConditions(const ES &es, const SessionLines &lines);
QList<Finding> CheckConditions(const ES &es, const SessionLines &lines, const InferencePlan &plan);

// The rest: parents, rule names, value texts, texts the file or its code page cannot carry, goal
// texts cut at 50 characters, what the reader had to do to the file.
QList<Finding> CheckStructure(const ES &es, const SessionLines &lines);
QList<Finding> CheckStructure(const ES &es, const SessionLines &lines, const InferencePlan &plan);

// Rules that no answer set lists, each with why: its own condition never holds, its parent
// names no rule, or no rule of its parent's name ever holds. Exact at any size; the findings
// that explain them are taken from earlier ones.
QList<Finding> CheckListings(const ES &es, const SessionLines &lines, const InferencePlan &plan,
                             const QList<Finding> &earlier);

// Rules that repeat another: an explanation copied from another rule; rules of one parent whose
// conditions read alike, copied word for word, written otherwise, or with weights of opposite
// sign that cancel. And values left empty before a filled one. A pair that reads alike because
// one condition reads other than written follows from that condition's earlier finding.
QList<Finding> CheckCopies(const ES &es, const SessionLines &lines, const InferencePlan &plan,
                           const QList<Finding> &earlier);

// Which outcomes each variable's answer can reach, told from the plan alone.
struct AnswerReach
{
    enum class Kind : quint8 {
        Untested, // no condition that can hold tests it
        Listing, // it decides a line of the conclusions: it always changes some outcome
        Weights, // it decides only weights of children; only the sets tell whether that shows
        None, // it decides only weights of 0 or of children that are never listed
    };
    int positions = 0;
    std::vector<Kind> kinds; // per position 1.., [0] unused
    std::vector<std::vector<qsizetype>> rules; // per position not Listing: the rules testing it
    std::vector<bool> groupHolds; // per name group: whether some rule of the name can hold

    // Whether running every set should keep each set's goal value, for Weights.
    bool needsValues() const;
};

AnswerReach ReachOfAnswers(const ES &es, const InferencePlan &plan);

// What running every answer set gave, for the findings that need it.
struct ExploredOutcomes
{
    std::optional<ExploreResult> result; // none when the sets were not all run
    // Each set's goal value and kind, in enumeration order, when AnswerReach asked for them.
    std::vector<float> values;
    std::vector<GoalKind> kinds;
};

// Goal comments left empty, and variables whose answers change no outcome: at any size where
// the plan tells it, and where weights alone decide, from the outcomes of every set. The
// variables that would need the sets when they were not run go into sets.unchecked.
QList<Finding> CheckEffects(const ES &es, const SessionLines &lines, const InferencePlan &plan,
                            const AnswerReach &reach, const ExploredOutcomes &outcomes,
                            const QList<Finding> &earlier, ExploredSets &sets);

// Whether a condition's weight is read up to its first comma, so that a decimal comma, and not
// something before it, is where the number stops.
bool WeightStopsAtComma(const QString &condition);

// The order of a report: by line, and on one line a finding before those that follow from
// another; otherwise in the order made.
bool ByLine(const Finding &a, const Finding &b);

// The lines of the session file that SaveSession would write for es now.
SessionLines SavedLines(const ES &es);

// Whether a file's reading holds exactly the records of es: its name, goal texts and lists.
bool SameRecords(const ES &es, const KnowledgeBase &read);

} // namespace orvik
