// SPDX-License-Identifier: MIT
#pragma once

#include "inference/Conclude.h"
#include "model/ES.h"
#include "session/SessionFile.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvik {

// Where another finding stands: enough to name it in a message and for a tool to find it.
struct FindingRef
{
    qint64 line = 0;
    QString code;
    qsizetype rule = 0;
    qsizetype variable = 0;

    friend bool operator==(const FindingRef &, const FindingRef &) = default;
};

// One thing "orvik-kb check" found in a knowledge base.
struct Finding
{
    enum class Severity {
        Error, // the rule cannot work as its author meant
        Warning, // it works, but probably not as meant
    };

    qint64 line = 0; // 1-based line of the session file the finding is about; 0 for the file
    Severity severity = Severity::Warning;
    QString code; // a stable identifier for tools, such as "condition-no-bracket"
    QString message; // one sentence in Russian: what happens and how to mend it
    qsizetype rule = 0; // 1-based position in RuleList, 0 when not about a rule
    qsizetype variable = 0; // 1-based position in VarList, 0 when not about a variable
    // Set when this finding only follows from another one, so that mending that one mends this
    // one too. Such findings are counted apart: one mistake is one error.
    std::optional<FindingRef> follows;

    FindingRef ref() const { return { line, code, rule, variable }; }
};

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

// What looking at every consultation at once covered.
struct ExploredSets
{
    int positions = 0; // answers per set
    quint64 total = 0; // answer sets, 4^positions, saturated at the largest quint64
    // Every set was run, so goal comments that no set reaches and sets that get no
    // recommendation were looked for; above a bound they are not.
    bool explored = false;
};

struct KbCheck
{
    QList<Finding> findings; // in the order of ByLine
    ExploredSets sets;
};

struct CheckOptions
{
    // Whether to run every answer set of a small knowledge base, up to a second's work; without
    // it the goal comments and the sets without a recommendation are not looked at.
    bool exploreAnswerSets = true;
};

// Every finding about a knowledge base.
KbCheck CheckKnowledgeBase(const ES &es, const SessionLines &lines,
                           const CheckOptions &options = {});

// Whether a condition's weight is read up to its first comma, so that a decimal comma, and not
// something before it, is where the number stops.
bool WeightStopsAtComma(const QString &condition);

// The order of a report: by line, and on one line a finding before those that follow from
// another; otherwise in the order made.
bool ByLine(const Finding &a, const Finding &b);

// A session file checked as "orvik-kb check" checks it.
struct FileCheck
{
    // Whether the file could be read, as the program reads it or as its author meant it. A
    // file that cannot has one finding, "file-unreadable", with the reader's line and reason.
    bool readable = false;
    KbCheck check;
};

// Reads the file as the program does and checks what it holds. Where commas that a writer
// without quotes left in a text split fields (a weight "[0,5]", an explanation with a comma),
// every later field shifts: such a comma is named once, as "comma-split" at its line, and the
// file is read again as its author meant it, one record per line, so that the findings behind
// it are those of the knowledge base the author wrote.
FileCheck CheckSessionFile(const QString &path, const CheckOptions &options = {});

// The same for the bytes of a file; fileName names it in the reader's messages.
FileCheck CheckSessionBytes(const QByteArray &bytes, const QString &fileName,
                            const CheckOptions &options = {});

// The findings that count as mistakes of their own, and those that follow from another.
struct FindingCounts
{
    qsizetype errors = 0;
    qsizetype warnings = 0;
    qsizetype following = 0;

    FindingCounts &operator+=(const FindingCounts &other);
};

FindingCounts CountFindings(const QList<Finding> &findings);

// How reports word what they found: "Ошибок: 1, предупреждений: 2; следствий этих замечаний:
// 3."; where the finding a consequence follows from stands, "(следствие замечания к строке
// 26)"; and what a check that did not run every answer set leaves unchecked, with where to look
// at a sample of the sets instead ("orvik-kb explore").
QString CountsText(const FindingCounts &counts);
QString ConsequenceText(const FindingRef &cause);
QString UnexploredNote(const ExploredSets &sets, const QString &sample);

} // namespace orvik
