// SPDX-License-Identifier: MIT
#pragma once

#include "model/EditHistory.h"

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

    // Every change the editor made to the knowledge base of this session, for undo and redo;
    // it outlives the window, so a change can be undone after the editor was closed and opened
    // again.
    EditHistory History;
    // True while the knowledge base holds changes that its session file does not: set by every
    // change and every undo or redo, cleared by a save.
    bool Unsaved = false;
    // The folder of the recovery copies written while changes are unsaved; empty writes none.
    QString RecoveryFolder;

    // Another session was loaded or made: its knowledge base is as its file holds it, and the
    // changes of the one before cannot be undone into it.
    void beginSession()
    {
        History.clear();
        Unsaved = false;
    }
};

} // namespace orvik
