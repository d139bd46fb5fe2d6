// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace orvik {

// The folder that holds the program's data when it runs from an install: relative to the
// folder of its executable, as the install rules lay them out (bin/ and share/orvik/).
extern const QStringView InstalledDataFromProgram;

// The folder of session files for a program whose executable lies in programFolder. New
// sessions are made there, the quick load looks only there, and the file dialog starts there.
// A program run from an install (programFolder + InstalledDataFromProgram is a folder) keeps
// them in the subfolder "Orvik" of the user's documents folder, which is made at the first
// start with the installed examples copied into it; a program run from its build folder or from
// any other folder (a portable copy) keeps them in its own folder.
QString SessionsFolder(const QString &programFolder);

// Why name cannot name a new session file (name + ".exs") in the program's folder, or an empty
// text when it can. Refused: a path separator ("/" or "\"), "..", a character that file names
// may not hold on any of our platforms (control characters, < > : " | ? *), characters that
// would make the name show as another one (the bidirectional embeddings, overrides and isolates,
// U+202A–U+202E and U+2066–U+2069), half of a surrogate pair, and a name that Windows keeps for
// a device (CON, NUL, COM1, LPT1, …, also followed by an extension). Control characters are
// C0, DEL and C1 (U+0080–U+009F).
// The empty name is allowed: it makes the file ".exs".
QString SessionNameProblem(const QString &name);

// The path of the session file of name in folder: the folder with its separator, the name and
// ".exs".
QString NewSessionPath(QString folder, const QString &name);

// What stands where a new session file is to be made.
struct NewSessionTarget
{
    QString path; // the file to make
    QString error; // why no file can be made there, for the user; empty when it can
    bool exists = false; // a file of that name is there already and would be replaced
};

// Checks the name and the folder before anything is changed: the name must be acceptable, the
// folder must exist and be writable, and the path must not name a folder.
NewSessionTarget CheckNewSession(const QString &folder, const QString &name);

// Makes the file at path empty (zero bytes), creating it when missing, through FileWrite: a link
// at the path is refused. Returns why it could not, or an empty text on success.
QString CreateEmptySessionFile(const QString &path);

// Whether the existing file at path can be replaced now (WriteTargetProblem), without changing
// it: a link at the path is refused. Returns why not, or an empty text when it can.
QString CheckFileWritable(const QString &path);

// The name of the first ordinary, non-hidden file in folder whose name matches *.exs, in the
// order in which the file system lists the folder; empty when there is none.
QString FirstSessionFile(const QString &folder);

} // namespace orvik
