// SPDX-License-Identifier: MIT
#pragma once

#include "model/ES.h"

#include <QRandomGenerator>

namespace orvik {

// Fills es (with empty lists) with a knowledge base built to hit the inference's corners: names
// that contain each other, repeated and empty rule names, rules that are their own parent,
// conditions made of loose brackets, operators, blanks, line breaks and digits; up to
// maxVariables - 1 variables and maxRules - 1 rules, random answers for the first 8 positions,
// and the goal comments "+", "0" and "-".
void FillRandomKb(ES &es, QRandomGenerator &rng, int maxVariables = 7, int maxRules = 10);

} // namespace orvik
