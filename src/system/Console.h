// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

namespace orvik {

// Readies the standard streams for the programs' bytes: UTF-8 as written, each line end as
// written (LF), whatever the system would add or convert. On POSIX there is nothing to do. On
// Windows the streams are switched to binary (no CR before each LF), and a console gets the
// UTF-8 code page while the program runs. windowed: the program is of Windows' GUI subsystem,
// which starts without a console; it writes to the console of the command line that started it,
// unless its output goes to a file or a pipe already.
void PrepareStandardStreams(bool windowed = false);

// Whether the standard input is a terminal (a console on Windows) where a person types, rather
// than a pipe, a file or a device. On Windows NUL counts as none, though the C library calls every
// character device a terminal.
bool StandardInputIsTerminal();

// The program's arguments without its own name, as the user typed them: on Windows from the
// wide command line, since argv holds them in the local 8-bit code page, where a Cyrillic file
// name outside it turns into question marks.
QStringList ProgramArgumentsOf(int argc, char *argv[]);

} // namespace orvik
