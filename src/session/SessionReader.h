// SPDX-License-Identifier: MIT
#pragma once

// The parts of the session reader that reading a file from disk shares with parsing its bytes.

#include "SessionFile.h"

namespace orvik::sessionfile {

// What reading a file of zero bytes gives: the create command leaves one until the editor
// first closes.
LoadReport EmptyFileReport(const QString &fileName);

// Reads the decoded text of a session file into out; reading tells how it was decoded.
LoadReport ParseText(QString &&text, SessionReading reading, const QString &fileName,
                     KnowledgeBase &out, SessionLines *lines, FieldBreaks breaks);

} // namespace orvik::sessionfile
