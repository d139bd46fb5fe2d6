// SPDX-License-Identifier: MIT
#pragma once

// Test cases: a cases file's cases run through the inference, their results told against what
// each case expects, and what recording them changes.

#include "CasesFile.h"

#include "model/ES.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orvik {

// Runs the consultation of a case on a copy of base with fresh answers, through Conclude.
// Answers beyond the base's variables give an error, as the case was made for another base.
CaseResult RunCase(const ES &base, const TestCase &testCase);

// What differs between a case's expectations and a result, one Russian line per field (and per
// differing explanation, the lists aligned so that one lost or added line shows alone); empty
// when the case passes.
QStringList CompareCase(const TestCase &testCase, const CaseResult &result);

// Whether two goal values of a cases file agree: they do when the program would show both the
// same, as single-precision values ("-1.0" and "-1", "0.25000001" and "0.25").
bool SameCaseValue(const QString &expected, const QString &got);

// What recording a result over a case's expectations changes, in CompareCase's lines, with a
// line for each field the case did not have; empty when the recorded expectations agree with
// the old ones.
QStringList RecordedChanges(const TestCase &testCase, const CaseResult &result);

// A case with the answers of a consultation and, as its expectations, what they gave.
TestCase RecordedCase(const QString &name, const QList<qint16> &answers, const CaseResult &result);

} // namespace orvik
