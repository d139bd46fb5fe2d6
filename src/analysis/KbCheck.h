// SPDX-License-Identifier: MIT
#pragma once

#include "consult/Conclude.h"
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

// Every finding, ordered by line (findings of one line keep the order they were made in).
QList<Finding> CheckKnowledgeBase(const ES &es, const SessionLines &lines);

} // namespace orvik
