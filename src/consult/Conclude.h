// SPDX-License-Identifier: MIT
#pragma once

#include "model/ES.h"

#include <QString>

#include <vector>

namespace orvik {

// Every value that a run stored into GoalValue, in order; for tests and tools that must show
// that the sum was built addition by addition.
struct ConcludeTrace
{
    std::vector<float> goalValues;
};

// One run of the inference over es: evaluates every rule against es.Answers, lists the
// explanations of the rules accepted, shows the goal value and the goal comment of its range,
// and returns the whole conclusions text (lines joined by CR LF). Sets the fired flags of the
// rules that hold and leaves es.GoalValue at 0.
QString Conclude(ES &es, ConcludeTrace *trace = nullptr);

// The goal comment for a goal value, or nullptr when the value is outside -10..10.
const FixedText *GoalComment(const ES &es, float value);

} // namespace orvik
