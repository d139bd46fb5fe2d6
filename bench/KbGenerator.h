// SPDX-License-Identifier: MIT
#pragma once

#include "model/ES.h"

#include <QString>

namespace orvik {

// The shape of a generated knowledge base. The defaults are the largest the session file
// carries with a full answers table: 10000 variables and 32766 rules.
struct KbShape
{
    int variables = 10000;
    int rules = 32766;
    int childPercent = 30; // share of rules whose parent is an earlier rule instead of "нет"
    // 0: every rule has a name of its own. Otherwise the rules take turns at this many names,
    // «правило_1» to «правило_N», and a child names one of them: each child is then listed once
    // per holding rule of that name, the shape that makes a set's conclusions grow as R².
    int names = 0;
    // 0: conditions of about 40 characters. Otherwise each condition is stretched to about
    // this many with a remark behind its weight, words that the scan passes over.
    int conditionLength = 0;
    // 0: texts as above. Otherwise the session's name, the first two variables (their names and
    // values) and the first two rules (names, conditions, explanations, and the second's parent,
    // the first) are unbroken words of about this many characters, the second rule a child of
    // the first; the answers make both hold, so their texts reach every window.
    int longTexts = 0;
    quint32 seed = 1251;
};

// The shape with rules rules and as many variables per rule as the largest shape has.
KbShape ProportionalShape(int rules);

// Fills es with a knowledge base of the given shape, made the same way on every machine and
// library: the same shape always gives the same texts and the same answers. Variables are named
// like «параметр_123», with families whose names contain each other («цвет», «цвет глаз»);
// values read «NN.название»; conditions of about 40 characters use "=" and "<>", some with
// several value or weight parts; root rules hang under "нет", child rules under an earlier rule.
// The lists are replaced, not appended to; every answered variable gets 1, 2 or 3.
void GenerateKb(ES &es, const KbShape &shape);

// The answers of es for the first count variables as orvik-kb takes them: "1,3,2,…".
QString AnswerList(const ES &es);

} // namespace orvik
