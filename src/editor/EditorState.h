// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtGlobal>

namespace orvik {

// What the editor keeps for the whole run, while its window is closed too. The application owns
// it; the editor's controls are made anew at each opening, which resets only the positions.
struct EditorState
{
    // True when the editor, at its opening, is to show the knowledge base held in memory;
    // false makes it start with empty lists (a new session).
    bool GotInfo = false;

    // Each half of the editor acts through two 1-based positions: the next OK works on the
    // record at EditPos, and NextPos is the number of records + 1. They are equal while an add
    // waits for its OK.
    qint16 VarEditPos = 0;
    qint16 VarNextPos = 1;
    qint16 RuleEditPos = 0;
    qint16 RuleNextPos = 1;

    // The names last given to the "+" questions.
    QString NewVarName;
    QString NewRuleName;
};

} // namespace orvik
