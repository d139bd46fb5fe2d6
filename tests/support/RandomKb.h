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

// A knowledge base of some size whose texts are drawn from a few letters, so that names and
// values hold each other, at the lengths given; conditions in the editor's form name a whole
// text, a piece of one or a text that none has, now and then with the value split in two parts
// or a remark behind the weight that stretches them to about conditionLength characters. Every
// position gets an answer; a third of the rules are children of an earlier rule's name.
struct RandomShape
{
    QString alphabet;
    int variables = 20;
    int rules = 40;
    int textLength = 6; // the longest name or value
    int conditionLength = 0; // 0: no remarks
};
void FillShapedKb(ES &es, QRandomGenerator &rng, const RandomShape &shape);

} // namespace orvik
