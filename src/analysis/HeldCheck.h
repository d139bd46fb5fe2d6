// SPDX-License-Identifier: MIT
#pragma once

#include "KbCheck.h"

#include "model/ES.h"
#include "session/SessionFile.h"

namespace orvik {

// Where the lines of a check of the knowledge base in memory come from.
enum class CheckedLines : quint8 {
    // The session file holds exactly this knowledge base: the file was checked, and the report
    // is the one orvik-kb check gives for it, with the file's own lines.
    File,
    // The knowledge base differs from its file (it was edited, the file changed, or there is
    // none): the knowledge base was checked, with the lines its file will have once saved.
    AsSaved,
};

struct HeldCheck
{
    KbCheck check;
    CheckedLines lines = CheckedLines::AsSaved;
};

// Checks the knowledge base held in memory, es. With tryFile, the file at es.SessionPath is read
// as the program reads it first, and when it holds exactly es's records the file is checked as
// a file (what its reading met, commas that split fields); otherwise, or without tryFile, es
// itself is checked against the layout that SessionBytes gives it.
HeldCheck CheckHeldKnowledgeBase(const ES &es, bool tryFile, const CheckOptions &options = {});

// The lines of the session file that SaveSession would write for es now.
SessionLines SavedLines(const ES &es);

// Whether a file's reading holds exactly the records of es: its name, goal texts and lists.
bool SameRecords(const ES &es, const KnowledgeBase &read);

} // namespace orvik
