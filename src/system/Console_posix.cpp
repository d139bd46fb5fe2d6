// SPDX-License-Identifier: MIT
#include "Console.h"

#include <cstdio>

#include <unistd.h>

namespace orvik {

// Reads the standard input's kind from isatty and decodes the arguments from the local 8-bit
// encoding.
void PrepareStandardStreams(bool /*windowed*/) { }

bool StandardInputIsTerminal()
{
    return ::isatty(fileno(stdin)) != 0;
}

QStringList ProgramArgumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    // Starts past argv[0], the program's own name.
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace orvik
