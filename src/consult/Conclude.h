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

// A child rule is listed once for every holding rule of its parent's name, so a large knowledge
// base whose rules share one name can ask for billions of lines. Beyond this many characters
// (200 MB of text) a run gives a message instead of exhausting the memory.
inline constexpr qint64 MaxConclusionsLength = 100'000'000;

// The result of one run: the conclusions text, or, when it would be too large, why not.
struct Conclusions
{
    QString text; // lines joined by CR LF; empty when error is set
    QString error; // for the user, in the program's language
};

// One run of the inference over es: evaluates every rule against es.Answers, lists the
// explanations of the rules accepted, shows the goal value and the goal comment of its range,
// and gives the whole conclusions text. Sets the fired flags of the rules that hold and leaves
// es.GoalValue at 0, also when the text would be too large.
Conclusions Conclude(ES &es, ConcludeTrace *trace = nullptr);

// The goal comment for a goal value, or nullptr when the value is outside -10..10.
const FixedText *GoalComment(const ES &es, float value);

} // namespace orvik
