// SPDX-License-Identifier: MIT
#pragma once

namespace orvik {

// What the editor keeps for the whole run, while its window is closed too. The application owns
// it; the editor's controls are made anew at each opening.
struct EditorState
{
    // True when the editor, at its opening, is to show the knowledge base held in memory;
    // false makes it start with empty lists (a new session).
    bool GotInfo = false;
};

} // namespace orvik
