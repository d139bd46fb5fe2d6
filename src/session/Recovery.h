// SPDX-License-Identifier: MIT
#pragma once

#include "model/ES.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace orvik {

// Recovery copies: while the editor holds changes that its session file does not, the knowledge
// base is written now and then into a folder of the program's own, so that a crash or a killed
// program loses nothing. Each session file has one copy, named by a hash of the session's path
// ("KEY.exs", a session file as the session writer makes it) with the path beside it
// ("KEY.path", UTF-8). A normal save removes the copy.

// The folder the program keeps its recovery copies in: "recovery" in the user's folder for the
// program's data (QStandardPaths::AppLocalDataLocation).
QString DefaultRecoveryFolder();

// Where the copy of the session at sessionPath goes in folder.
QString RecoveryCopyPath(const QString &folder, const QString &sessionPath);

// Writes es as the copy of its session (es.SessionPath) into folder, making the folder when
// missing, through the safe write path. Returns why it could not, or an empty text. A copy is
// never written over the session file itself.
QString WriteRecoveryCopy(const QString &folder, const ES &es);

// Removes the copy of the session at sessionPath, if there is one.
void RemoveRecoveryCopy(const QString &folder, const QString &sessionPath);

struct RecoveryCopy
{
    QString path; // the copy, a session file
    QString sessionPath; // the session file it is a copy of
    QDateTime written; // when the copy was last written
};

// The copies in folder that are newer than their session files (or whose session file is gone),
// the newest first. A copy that its session file has outlived (saved after it) and half of a
// copy (one of its two files without the other) are removed on the way.
QList<RecoveryCopy> PendingRecoveryCopies(const QString &folder);

} // namespace orvik
