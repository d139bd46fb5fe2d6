// SPDX-License-Identifier: MIT
#pragma once

// What a cases file leaves untested: the rules that no case's conclusions list and the
// recommendations that no case reaches.

#include "CasesFile.h"
#include "Explore.h"

#include "model/ES.h"

#include <QList>
#include <QStringList>

namespace orvik {

struct CasesCoverage
{
    qsizetype rules = 0; // the base's rules
    QList<qsizetype> unlisted; // 1-based positions of the rules no case lists, in list order
    // The goal comments with a text (Minus, Zero, Plus) that no case ends with.
    QList<GoalKind> unreached;
};

// Runs every case of file on base, as orvik-kb test does; a case made for a base with more
// variables runs no rule.
CasesCoverage CoverCases(const ES &base, const CasesFile &file);

// The coverage in Russian lines, as orvik-kb test --coverage and the test-cases window give it:
// a count of the rules listed, then one line per rule left out and per recommendation not reached.
QStringList CoverageLines(const ES &es, const CasesCoverage &coverage);

} // namespace orvik
