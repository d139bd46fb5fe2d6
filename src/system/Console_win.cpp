// SPDX-License-Identifier: MIT
#include "Console.h"

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>

namespace orvik {

namespace {

// Readies the streams and the console, and reads arguments from the wide command line.
// PrepareStandardStreams keeps the console's former code pages in two shared variables, where zero
// means unchanged, and restorePages reads them at exit.
UINT savedOutputPage = 0;
UINT savedInputPage = 0;

bool isConsole(DWORD which)
{
    DWORD mode = 0;
    const HANDLE handle = GetStdHandle(which);
    // GetConsoleMode fails on anything but a console, so NUL, files and pipes give false.
    return handle && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

bool isSet(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// The code pages belong to the console, not to the program: the command line that started it
// gets its own back.
void restorePages()
{
    if (savedOutputPage != 0)
        SetConsoleOutputCP(savedOutputPage);
    if (savedInputPage != 0)
        SetConsoleCP(savedInputPage);
}

} // namespace

void PrepareStandardStreams(bool windowed)
{
    // Output already redirected keeps its handle; without a parent console AttachConsole fails and
    // the streams stay as they are.
    if (windowed && !isSet(STD_OUTPUT_HANDLE) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        (void)std::freopen("CONOUT$", "w", stdout);
        (void)std::freopen("CONOUT$", "w", stderr);
    }
    // Comes after the reopening, because freopen yields a text-mode stream by default.
    for (std::FILE *stream : { stdin, stdout, stderr })
        (void)_setmode(_fileno(stream), _O_BINARY);
    if (isConsole(STD_OUTPUT_HANDLE) || isConsole(STD_ERROR_HANDLE)) {
        savedOutputPage = GetConsoleOutputCP();
        SetConsoleOutputCP(CP_UTF8);
    }
    if (isConsole(STD_INPUT_HANDLE)) {
        savedInputPage = GetConsoleCP();
        SetConsoleCP(CP_UTF8);
    }
    if (savedOutputPage != 0 || savedInputPage != 0)
        std::atexit(restorePages);
}

bool StandardInputIsTerminal()
{
    return isConsole(STD_INPUT_HANDLE);
}

QStringList ProgramArgumentsOf(int /*argc*/, char * /*argv*/[])
{
    QStringList arguments;
    int count = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments << QString::fromWCharArray(wide[i]);
    // The array is one block that the caller must free; its strings have been copied by now.
    LocalFree(wide);
    return arguments;
}

} // namespace orvik
