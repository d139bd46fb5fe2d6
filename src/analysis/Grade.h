// SPDX-License-Identifier: MIT
#pragma once

// Grading a class: one cases file, the teacher's reference, run against every student's session
// file, with what the check says about each.

#include "CasesFile.h"
#include "check/Check.h"

#include <QList>
#include <QString>

namespace orvik {

// A case that did not pass, with the first thing that differs.
struct GradedFailure
{
    QString name; // the case's name as written
    QString difference;
};

// One student's file, graded.
struct GradedFile
{
    QString file; // as given
    bool loads = false; // whether the program reads the file
    QString error; // the reader's message when it does not
    FindingCounts counts; // the check's errors and warnings
    qsizetype passed = 0;
    qsizetype failed = 0;
    QList<GradedFailure> failures; // in the order of the cases
};

struct GradeOptions
{
    // Passed on to the check of each file; a class of large files is checked without running
    // every answer set when false.
    CheckOptions check;
};

// Reads the session file at path, checks it and runs every case of cases on it. A file that
// does not load is checked all the same (its one finding says why) and runs no case.
GradedFile GradeFile(const CasesFile &cases, const QString &path, const GradeOptions &options = {});

} // namespace orvik
