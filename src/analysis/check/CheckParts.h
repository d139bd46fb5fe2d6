// SPDX-License-Identifier: MIT
#pragma once

// The parts of the check, for the check's own files (and the tests and the fuzzer that drive
// one part alone); everyone else includes Check.h.

#include "Check.h"

#include "inference/Conclude.h"
#include "model/ES.h"
#include "session/SessionFile.h"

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
