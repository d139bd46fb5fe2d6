// SPDX-License-Identifier: MIT
#pragma once

#include "AnswerTable.h"
#include "KnowledgeBase.h"

#include <QString>

namespace orvik {

// The word that marks a rule hanging directly under the goal, compared exactly.
// data: the session file's parent word, read and written as it stands
inline constexpr char16_t RootParent[] = u"нет";

// The knowledge base with the state of a consultation around it. The application owns one and
// hands it to its windows by reference; tests make a fresh one each.
struct ES : KnowledgeBase
{
    quint8 InputMode = 0; // 1 = command-line layout, 2 = dialog layout
    QString SessionPath;
    AnswerTable Answers;
    float GoalValue = 0.0f;
};

void AddVar(VarListType &list, const QString &name, const QString &value1, const QString &value2,
            const QString &value3);
void AddRule(RuleListType &list, const QString &name, const QString &condition,
             const QString &explanation, const QString &parent);

// Appends the platform's separator ("\" on Windows, "/" elsewhere) to path unless it already
// ends in one, and returns the path as it then stands.
QString PathWithSlash(QString &path);

// True when part occurs in text, compared code unit by code unit. An empty part occurs in every
// non-empty text; nothing occurs in an empty text.
bool HasSubstr(const QString &text, const QString &part);

} // namespace orvik
