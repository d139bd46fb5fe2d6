// SPDX-License-Identifier: MIT
#pragma once

#include "inference/Conclude.h"
#include "model/ES.h"

namespace orvik {

// The inference written the plain way, step for step: every child rule runs an inner pass over
// all rules, every evaluation scans its condition afresh and every lookup walks the whole
// variable list. Quadratic and slow; the fast Conclude must give exactly what this gives.
// The trace gets the goal values, the listed lines with the line of each addition, and the
// value shown; listedUnder, when given, gets for each listed line the rule (1-based) whose
// holding condition listed it, 0 for a root.
QString ReferenceConclude(ES &es, ConcludeTrace *trace = nullptr,
                          std::vector<qsizetype> *listedUnder = nullptr);

} // namespace orvik
